// SPDX-License-Identifier: GPL-3.0-or-later
// What a child touches in the bubble tea station, read from the real scene: every card, tool
// and handle is at least 1.2 units across and, where it stands in use, clear of the house-ad
// banner's strip along the bottom and of the home button's corner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "bubble_tea/tool_slide.h"
#include "game/register_scripts.h"
#include "gestures/gesture_handle.h"
#include "platform/scene_object.h"
#include "platform/testing/test_world.h"
#include "shell/scene_button.h"
#include "tools/drag_scissor.h"

namespace dk {
namespace {

bool touchable(const SceneObject& o) { return o.script<SceneButton>() || o.script<DragScissor>() || o.script<GestureHandle>(); }

/// How far `o` is from where it stands in use: what the slides of it and of its ancestors
/// still have to go (none of them is turned or scaled).
Vec2 toStage(SceneObject& o) {
    Vec2 way{};
    for (SceneObject* a = &o; a; a = a->parent())
        if (ToolSlide* slide = a->script<ToolSlide>()) way = way + (slide->stagePlace() - a->localPosition()).xy();
    return way;
}

TEST(BubbleTeaTouchTargets, AreLargeEnoughAndClearOfTheBannerAndTheHomeCorner) {
    TestWorld world(DK_SOURCE_DIR "/assets");
    registerAllScripts(world.registry);
    world.load("12MakeBubbleTea");
    world.step();
    const float kSmallest = 1.2f, kBannerTop = -3.8f;
    const float kHomeRight = -7.2f, kHomeBottom = 3.4f;  // the home button's corner, top left
    int checked = 0;
    for (SceneObject* o : world.engine().allObjects()) {
        if (!touchable(*o)) continue;
        const Collider* c = o->boxCollider();
        ASSERT_NE(c, nullptr) << o->name() << " is touched but has no box to touch";
        Vec3 scale = o->worldScale();
        Vec2 size{c->size.x * std::abs(scale.x), c->size.y * std::abs(scale.y)};
        EXPECT_GE(std::min(size.x, size.y), kSmallest - 1e-4f) << o->name();
        Vec2 centre = o->worldPosition().xy() + toStage(*o) + Vec2{c->offset.x * scale.x, c->offset.y * scale.y};
        EXPECT_GE(centre.y - size.y / 2, kBannerTop) << o->name() << " reaches into the banner's strip";
        const bool inCorner = centre.x - size.x / 2 < kHomeRight && centre.y + size.y / 2 > kHomeBottom;
        EXPECT_FALSE(inCorner) << o->name() << " lies under the home button";
        EXPECT_LE(std::abs(centre.x) + size.x / 2, 8.89f) << o->name() << " is partly out of view";
        ++checked;
    }
    EXPECT_EQ(checked, 11) << "four cards, the ladle, teapot, milk jug, ice bucket, shaker, lever and straw";
}

}  // namespace
}  // namespace dk
