// SPDX-License-Identifier: GPL-3.0-or-later
// The scoop gesture in a small scene: a ladle carried from a pot to a cup by the finger fills
// and empties by where its tip goes, at any pace; let go, it goes home still carrying; without
// a finger it steps; settings that cannot work take no presses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/register_scripts.h"
#include "gestures/scoop_handle.h"
#include "platform/check.h"
#include "platform/script_registry.h"
#include "platform/testing/test_world.h"

namespace dk {
namespace {

/// Writes down what the scoop tells it.
class Heard : public Script {
public:
    std::vector<std::string> calls;
    void Fill(int32_t n) { calls.push_back("fill " + std::to_string(n)); }
    void Pour(int32_t n) { calls.push_back("pour " + std::to_string(n)); }
    void Done() { calls.push_back("done"); }
};

// The ladle hangs at (0, 2); its tip, 1 below its centre, is the bowl. The pot is at (-4, -1),
// the cup at (4, -1), each 2 x 2.
const char* const kFields = R"("targetObject": {"ref": "ear"}, "source": {"ref": "pot"}, "target": {"ref": "cup"},
    "tip": [0, -1], "scoopsNeeded": 2, "OnFill": "Fill", "OnPour": "Pour", "OnDone": "Done")";

std::string scene(const std::string& ladleExtra = "", const std::string& fields = kFields) {
    return R"({"scene": "Scoop", "objects": [
      {"id": "ear", "name": "Ear", "scripts": [{"class": "Heard"}]},
      {"id": "pot", "name": "Pot", "position": [-4, -1], "colliders": [{"type": "box", "size": [2, 2], "trigger": true}]},
      {"id": "cup", "name": "Cup", "position": [4, -1], "colliders": [{"type": "circle", "radius": 1, "trigger": true}]},
      {"name": "Ladle", "position": [0, 2])" +
           ladleExtra + R"(, "colliders": [{"type": "box", "size": [1, 3]}],
       "scripts": [{"class": "ScoopHandle", "fields": {)" +
           fields + R"(}}]}]})";
}

class ScoopHandleTest : public ::testing::Test {
protected:
    ScoopHandleTest() {
        registerAllScripts(world.registry);
        world.registry.add(
            ClassBuilder<Heard>("Heard").handler("Fill", &Heard::Fill).handler("Pour", &Heard::Pour).handler("Done", &Heard::Done).build());
    }
    void load(const std::string& json) {
        world.loadSceneText("Scoop" + std::to_string(++m_loads), json);
        world.step();
    }
    const std::vector<std::string>& heard() { return world.obj("Ear").script<Heard>()->calls; }
    ScoopHandle& scoop() { return *world.obj("Ladle").script<ScoopHandle>(); }
    /// Moves the held ladle's centre to `to` in `frames` even steps.
    void carry(Vec2 from, Vec2 to, int frames) {
        for (int i = 1; i <= frames; ++i) world.pointerMoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
    }

    TestWorld world;
    int m_loads = 0;
};

TEST_F(ScoopHandleTest, TwoTripsFromThePotToTheCupFillPourAndFinishAtAnyPace) {
    for (int frames : {1, 4, 30}) {
        SCOPED_TRACE(frames);
        load(scene());
        // The tip dips 1 below the centre; each dip goes right through (the pot and the cup
        // span y -2..0), so in a single frame neither end of the tip's way lies inside.
        world.pointerDownAt({0, 2});
        for (int trip = 0; trip < 2; ++trip) {
            carry({0, 2}, {-4, 2}, frames);
            carry({-4, 2}, {-4, -2.5f}, frames);
            carry({-4, -2.5f}, {4, 2}, frames);
            carry({4, 2}, {4, -2.5f}, frames);
            carry({4, -2.5f}, {0, 2}, frames);
        }
        world.pointerUp();
        EXPECT_EQ(heard(), (std::vector<std::string>{"fill 1", "pour 1", "fill 2", "pour 2", "done"}));
        EXPECT_EQ(scoop().scoops(), 2);
        EXPECT_FLOAT_EQ(scoop().progress(), 1);
    }
}

TEST_F(ScoopHandleTest, LetGoItGoesHomeStillCarryingAndPoursOnTheNextTrip) {
    load(scene());
    world.pointerDownAt({0, 2});
    carry({0, 2}, {-4, 0.5f}, 6);
    world.pointerUp();
    world.seconds(0.5);
    Vec3 home = world.obj("Ladle").worldPosition();
    EXPECT_NEAR(home.x, 0, 1e-4);
    EXPECT_NEAR(home.y, 2, 1e-4);
    EXPECT_TRUE(scoop().full());
    world.pointerDownAt({0, 2});
    carry({0, 2}, {4, 0.5f}, 6);
    EXPECT_EQ(heard(), (std::vector<std::string>{"fill 1", "pour 1"}));
    EXPECT_FLOAT_EQ(scoop().progress(), 0.5f);
}

TEST_F(ScoopHandleTest, TheTipTurnsAndScalesWithTheObject) {
    // Turned a quarter to the left and doubled, the bowl sits 2 to the right of the centre: the
    // centre passing over the pot fills nothing, the bowl passing through it does.
    load(scene(R"(, "rotation": 90, "scale": 2)"));
    EXPECT_NEAR(scoop().tipInWorld().x, 2, 1e-4);
    EXPECT_NEAR(scoop().tipInWorld().y, 2, 1e-4);
    world.pointerDownAt({0, 2});
    carry({0, 2}, {-4, -1}, 8);
    EXPECT_TRUE(heard().empty());
    carry({-4, -1}, {-6, -1}, 8);
    EXPECT_EQ(heard(), (std::vector<std::string>{"fill 1"}));
}

TEST_F(ScoopHandleTest, AHiddenSourceFillsNothing) {
    load(scene());
    world.obj("Pot").setActive(false);
    world.pointerDownAt({0, 2});
    carry({0, 2}, {-4, 0.5f}, 6);
    EXPECT_TRUE(heard().empty());
    EXPECT_FALSE(scoop().full());
}

TEST_F(ScoopHandleTest, WithoutAFingerEachStepFillsOrPours) {
    load(scene());
    for (int i = 0; i < 4; ++i) scoop().stepOnce();
    EXPECT_EQ(heard(), (std::vector<std::string>{"fill 1", "pour 1", "fill 2", "pour 2", "done"}));
}

TEST_F(ScoopHandleTest, SettingsThatCannotWorkAreNamedAndTakeNoPresses) {
    struct Case {
        const char* fields;
        const char* named;
    } cases[] = {
        {R"("source": {"ref": "pot"}, "target": {"ref": "cup"}, "scoopsNeeded": 0)", "scoopsNeeded"},
        {R"("target": {"ref": "cup"})", "source and target"},
        {R"("source": {"ref": "pot"})", "source and target"},
    };
    setCheckQuiet(true);
    for (const Case& c : cases) {
        int before = checkFailures();
        load(scene("", c.fields));
        EXPECT_EQ(checkFailures(), before + 1);
        EXPECT_NE(lastCheckFailure().find(c.named), std::string::npos) << lastCheckFailure();
        EXPECT_FALSE(scoop().wantsPointer());
    }
    setCheckQuiet(false);
}

}  // namespace
}  // namespace dk
