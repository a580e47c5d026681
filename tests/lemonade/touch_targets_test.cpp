// SPDX-License-Identifier: GPL-3.0-or-later
// Everything a child touches at the lemonade station, where the scene puts it to be used: big
// enough for a small finger, above the house-ad banner's strip and clear of the home button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/register_scripts.h"
#include "platform/scene_object.h"
#include "platform/testing/test_world.h"

namespace dk {
namespace {

constexpr float kSmallest = 1.2f;    // world units, either way
constexpr float kBannerTop = -3.8f;  // the banner's strip is below
// The home button's corner: the button is 1.3 wide at (-8, 4.15).
constexpr float kHomeRight = -7.2f, kHomeBottom = 3.4f;

bool takesAHand(const SceneObject& o) {
    for (const auto& s : o.scripts()) {
        const std::string& c = s->scriptClass().name;
        if (c == "SceneButton" || c == "Drag" || c == "DragScissor" || c == "TwistHandle") return true;
    }
    return false;
}

TEST(LemonadeTouchTargets, BigEnoughAndClearOfTheBannerAndTheHomeButton) {
    TestWorld w(DK_SOURCE_DIR "/assets");
    registerAllScripts(w.registry);
    w.load("10MakeLemonade");  // before the first frame: every tool stands where it is used
    int targets = 0;
    for (SceneObject* o : w.engine().allObjects()) {
        if (!takesAHand(*o)) continue;
        ASSERT_FALSE(o->colliders().empty()) << o->name() << " takes a hand but has no collider";
        ++targets;
        const Collider& c = o->colliders().front();
        Vec3 scale = o->worldScale();
        float wide = (c.shape == ColliderShape::Circle ? 2 * c.radius : c.size.x) * std::fabs(scale.x);
        float high = (c.shape == ColliderShape::Circle ? 2 * c.radius : c.size.y) * std::fabs(scale.y);
        Vec2 at = o->localToWorld(c.offset);
        EXPECT_GE(std::min(wide, high), kSmallest) << o->name() << " is " << wide << " x " << high;
        EXPECT_GT(at.y - high / 2, kBannerTop) << o->name() << " reaches into the banner's strip";
        EXPECT_FALSE(at.x - wide / 2 < kHomeRight && at.y + high / 2 > kHomeBottom) << o->name() << " is under the home button";
    }
    // The plates, the two halves, the sugar spoon, the carafe, the stirring spoon, the ice bowl,
    // the pitcher, the slice and the straw.
    EXPECT_EQ(targets, 12);
}

}  // namespace
}  // namespace dk
