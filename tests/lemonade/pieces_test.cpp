// SPDX-License-Identifier: GPL-3.0-or-later
// The station's two small mechanisms on their own: a drop target takes only what it accepts,
// only from the child's hand, and a liquid level moves by steps and pours, never by a jump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/register_scripts.h"
#include "lemonade/drop_target.h"
#include "lemonade/liquid_level.h"
#include "platform/scene_object.h"
#include "platform/testing/test_world.h"
#include "tools/drag.h"

namespace dk {

struct DropRecorder : Script {
    std::vector<int32_t> drops;
    void Got(int32_t which) { drops.push_back(which); }
};

}  // namespace dk
DK_SCRIPT_NAME(dk::DropRecorder);

namespace dk {
namespace {

// Two draggable cups and a tray at the origin that accepts the first (and a spoon dragged by
// the older handle); the tray tells the recorder.
const char* kTray = R"({"scene": "Tray", "objects": [
  {"id": "rec", "name": "Recorder", "scripts": [{"class": "DropRecorder"}]},
  {"id": "tray", "name": "Tray", "colliders": [{"type": "box", "size": [2, 2], "trigger": true}],
   "scripts": [{"class": "DropTarget", "fields": {"Accepts": [{"ref": "cup"}, {"ref": "spoon"}], "targetObject": {"ref": "rec"}, "OnDrop": "Got"}}]},
  {"id": "cup", "name": "Cup", "position": [5, 0, 0], "colliders": [{"type": "box", "size": [1, 1]}], "scripts": [{"class": "Drag"}]},
  {"id": "other", "name": "Other", "position": [-5, 0, 0], "colliders": [{"type": "box", "size": [1, 1]}], "scripts": [{"class": "Drag"}]},
  {"id": "spoon", "name": "Spoon", "position": [0, 4, 0], "colliders": [{"type": "box", "size": [1, 1]}], "scripts": [{"class": "DragScissor"}]}]})";

struct TrayWorld {
    TrayWorld() {
        registerAllScripts(w.registry);
        w.registry.add(ClassBuilder<DropRecorder>("DropRecorder").handler(DK_MEMBER(&DropRecorder::Got)).build());
        w.loadSceneText("Tray", kTray);
        w.step();
    }
    std::vector<int32_t>& drops() { return w.obj("Recorder").script<DropRecorder>()->drops; }
    /// Drags `name` from where it is to the tray's middle in ten moves, and lets go.
    void dragOnto(const std::string& name) {
        Vec2 a = w.obj(name).worldPosition().xy();
        w.pointerDownAt(a);
        for (int f = 1; f <= 10; ++f) w.pointerMoveTo(a * (1.0f - static_cast<float>(f) / 10.0f));
        w.pointerUp();
    }
    TestWorld w;
};

TEST(DropTarget, TakesWhatItAcceptsFromTheHandAndNothingElse) {
    struct Case {
        const char* what;
        bool trayOn;
        std::vector<int32_t> drops;  ///< what the tray tells
        bool stays;                  ///< left where it touched (else home again)
    };
    const Case cases[] = {
        {"Cup", true, {1}, true},
        {"Spoon", true, {2}, true},  // the older drag handle counts as a hand too
        {"Other", true, {}, false},
        {"Cup", false, {}, false},  // a tray switched off takes nothing
    };
    for (const Case& c : cases) {
        TrayWorld t;
        t.w.obj("Tray").script<DropTarget>()->setEnabled(c.trayOn);
        Vec3 home = t.w.obj(c.what).worldPosition();
        t.dragOnto(c.what);
        EXPECT_EQ(t.drops(), c.drops) << c.what;
        Vec3 now = t.w.obj(c.what).worldPosition();
        EXPECT_EQ(now.x == home.x && now.y == home.y, !c.stays) << c.what << " at " << now.x << ", " << now.y;
        if (c.stays) { EXPECT_FALSE(draggable(t.w.obj(c.what))) << c.what << ": taken over, its handle is off"; }
    }
}

TEST(DropTarget, SomethingMovedThereByTheStationIsNotADrop) {
    // An accepted object whose drag handle is off (a tween carrying it) crosses the tray unseen,
    // and one taken once is not taken again.
    TrayWorld t;
    SceneObject& cup = t.w.obj("Cup");
    cup.script<Drag>()->setEnabled(false);
    cup.setWorldPosition({0, 0, 0});
    t.w.step(3);
    EXPECT_TRUE(t.drops().empty());
    cup.setWorldPosition({5, 0, 0});
    cup.script<Drag>()->setEnabled(true);
    t.w.step(3);
    t.dragOnto("Cup");
    cup.setWorldPosition({5, 0, 0});
    t.w.step(3);
    cup.setWorldPosition({0, 0, 0});
    t.w.step(3);
    EXPECT_EQ(t.drops(), std::vector<int32_t>{1});
}

TEST(LiquidLevel, RisesByStepsPoursToAGoalAndNeverJumps) {
    TestWorld w;
    registerAllScripts(w.registry);
    w.loadSceneText("Jug", R"({"scene": "Jug", "objects": [{"name": "Juice", "scale": [2, 1],
        "scripts": [{"class": "LiquidLevel", "fields": {"Level": 0.5, "StepUp": 0.3, "StepTime": 0.2, "FillTime": 1}}]}]})");
    SceneObject& juice = w.obj("Juice");
    LiquidLevel& l = *juice.script<LiquidLevel>();
    auto scaleY = [&] { return juice.localScale().y; };
    EXPECT_FLOAT_EQ(scaleY(), 0.5f) << "the scene's level shows from the start";
    EXPECT_FLOAT_EQ(juice.localScale().x, 2) << "only the height is the level";

    struct Step {
        const char* what;
        float goal;
    };
    const Step steps[] = {{"Rise", 0.8f}, {"Rise", 1.0f}, {"Rise", 1.0f}, {"FillTo 10", 0.1f}, {"FillTo 0", 0.0f}, {"FillTo 150", 1.0f}};
    for (const Step& s : steps) {
        float before = scaleY();
        std::string what = s.what;
        if (what == "Rise") l.Rise();
        else l.FillTo(std::stoi(what.substr(7)));
        EXPECT_FLOAT_EQ(l.Level, s.goal) << what;
        w.step();
        if (before != s.goal) { EXPECT_NE(scaleY(), s.goal) << what << ": a frame later it is still on its way"; }
        w.seconds(what == "Rise" ? 0.25 : 1.05);
        EXPECT_NEAR(scaleY(), s.goal > 0 ? s.goal : 0.001f, 1e-4f) << what;
        EXPECT_GT(scaleY(), 0) << what << ": an empty container keeps a film, so the surface keeps its place";
    }
}

}  // namespace
}  // namespace dk
