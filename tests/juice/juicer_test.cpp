// SPDX-License-Identifier: GPL-3.0-or-later
// The juicer screen on a small scene of its own: start sequence, sugar and ice steps, the lid,
// the switch and the 501-frame fade.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/register_scripts.h"
#include "juice/juice_making.h"
#include "platform/testing/test_world.h"
#include "shell/game_manager.h"
#include "shell/scene_button.h"

namespace dk {
namespace {

// Plays the juicer through from activation to the end of the fade, using pointer presses on a
// scene built from JSON text. The helpers below assemble that text, the fixture loads it with the
// juicer still inactive, and open() and prepare() bring it to the point where a test takes over.
// The order is fixed, because the sugar press brings up the ice button and the ice press closes
// the lid that turns the switch on. Waits are counted in frames at 60 a second, and a pointer
// press or release takes one frame of its own.
std::string threeSprites(const std::string& prefix) {
    std::string s;
    for (int i = 0; i < 3; ++i)
        s += std::string(i ? "," : "") + R"({"name": ")" + prefix + std::to_string(i) +
             R"(", "sprite": {"image": "p.svg", "tint": [1, 1, 1, 0.5]}})";
    return s;
}

// The field name serves as both id and name, so the script's references and the tests' lookups by
// name reach the same object. The group starts inactive, so a test that finds it active knows the
// start sequence showed it.
std::string fruitGroup(const std::string& field, const std::string& group) {
    return R"({"id": ")" + field + R"(", "name": ")" + field + R"(", "active": false, "children": [{"name": ")" + group +
           R"(", "children": [)" + threeSprites(group) + "]}]}";
}

std::string juicerScene() {
    // Scene buttons in a row at y -3; the sugar and ice buttons start hidden, the switch off.
    auto button = [](const char* id, const char* name, float x, const char* handler, bool on) {
        const bool visible = std::string(id) == "jugButton";
        return std::string(R"({"id": ")") + id + R"(", "name": ")" + name + R"(", "active": )" + (visible ? "true" : "false") +
               R"(, "position": [)" + std::to_string(x) +
               R"(, -3], "colliders": [{"type": "box", "size": [1.4, 1.4], "trigger": true}], "scripts": [{"class": "SceneButton", "enabled": )" +
               (on ? "true" : "false") + R"(, "fields": {"targetObject": {"ref": "juicer"}, "ActionDown": ")" + handler + R"("}}]})";
    };
    // The jug has a fourth layer, Juice3, beside the three that threeSprites makes, one for each
    // fruit code from 1 to 4. The lid sits at local x 6 under LidPlace, so its way to the closed
    // position reads as local x going from 6 to 0.
    return std::string(R"({"objects": [
      {"name": "PoringSound", "audio": {"clip": "pour_liquid"}},
      {"id": "blender", "name": "Blender", "audio": {"clip": "blender", "loop": true}},
      {"name": "PourGlassDrink", "audio": {"clip": "pour_liquid"}},
      {"id": "glasses", "name": "Glasses", "active": false},
      {"id": "juicer", "name": "Juicer", "active": false, "children": [
        {"name": "Jug", "children": [)") +
           threeSprites("Juice") + R"(, {"name": "Juice3", "sprite": {"image": "p.svg", "tint": [1, 1, 1, 0.5]}}]},
        )" +
           fruitGroup("CutsWaterMelon", "WaterMelonc") + "," + fruitGroup("CutsOrange", "Oranges") + "," +
           fruitGroup("CutsBanana", "Bananas") + "," + fruitGroup("CutsApple", "apples") + R"(,
        {"id": "sugar", "name": "SugerCubes", "active": false, "children": [{"name": "SugerCusInJug", "children": [)" +
           threeSprites("Sugar") + R"(]}]},
        {"id": "ice", "name": "IceCubes", "active": false, "children": [)" +
           threeSprites("Ice") + R"(]},
        {"name": "LidPlace", "position": [0, 3], "children": [{"name": "JuicerTop", "position": [6, 0]}]},
        {"name": "OnmachineHand", "children": [{"name": "Hint", "active": false}]},
        )" +
           button("sugarButton", "SugarButton", -4, "SugerButton", true) + "," + button("iceButton", "IceButton", 4, "IceButton", true) +
           "," + button("jugButton", "JugButton", 0, "JuicerButton", false) + R"(
      ], "scripts": [{"class": "JuiceMaking", "fields": {
        "IceCubes": {"ref": "ice"}, "SugerCubes": {"ref": "sugar"},
        "CutsApple": {"ref": "CutsApple"}, "CutsWaterMelon": {"ref": "CutsWaterMelon"},
        "CutsBanana": {"ref": "CutsBanana"}, "CutsOrange": {"ref": "CutsOrange"},
        "SugerButttonObj": {"ref": "sugarButton"}, "IceButtonObj": {"ref": "iceButton"},
        "Glasses": {"ref": "glasses"}}}]}
    ]})";
}

class Juicer : public ::testing::Test {
protected:
    // GameManager outlives a single test, so it is reset on both sides to keep a fruit code from
    // leaking into the next one. Scripts are registered before the load because the scene names
    // them by class.
    void SetUp() override {
        GameManager::resetForTests();
        registerAllScripts(world.registry);
        world.loadSceneText("juicer", juicerScene());
        world.step();
    }
    void TearDown() override { GameManager::resetForTests(); }

    /// The object of that name, active or not.
    SceneObject& any(const std::string& name) { return world.any(name); }
    // Looks the juicer up through any(), since the end of the fade deactivates it and tests still
    // read its fields afterwards.
    JuiceMaking& juicer() { return *any("Juicer").script<JuiceMaking>(); }
    float alpha(SceneObject& o) { return o.sprite()->tint.a; }

    /// Chooses the fruit, activates the juicer and runs its start sequence.
    void open(int32_t fruit) {
        GameManager::Instance().JuiceToMake = fruit;
        any("Juicer").setActive(true);
        // The sugar button appears two seconds after activation; the extra 0.1 s puts the wait
        // clearly past that.
        world.seconds(2.1);
    }
    // A tap takes two frames, one for the press and one for the release, and tests that count fade
    // frames must include both.
    void tapAt(float x) {
        world.pointerDownAt({x, -3});
        world.pointerUp();
    }
    /// Sugar, ice, and the lid: afterwards the switch is ready.
    void prepare(int32_t fruit) {
        open(fruit);
        tapAt(-4);
        world.seconds(2.1);
        tapAt(4);
        // The lid arrives about 3 s after the ice press, so 3.2 s leaves it closed and the switch
        // enabled.
        world.seconds(3.2);
    }
    // Reads the script's enabled flag, not the object's active flag, which is true for the switch
    // from the start.
    bool switchOn() { return any("JugButton").script<SceneButton>()->enabled(); }

    TestWorld world;
};

TEST_F(Juicer, StartSequenceShowsTheFruitAfterOneSecondAndTheSugarButtonAfterTwo) {
    GameManager::Instance().JuiceToMake = 2;
    any("Juicer").setActive(true);
    // 58 frames stop just short of the one-second mark at 60; the next 4 make 62 and the last 60
    // make 122, just past the two-second mark. The frame run in SetUp comes before activation and
    // does not count.
    world.step(58);
    EXPECT_FALSE(any("CutsOrange").activeSelf());
    world.step(4);
    EXPECT_TRUE(any("CutsOrange").activeSelf());
    EXPECT_FALSE(any("CutsWaterMelon").activeSelf());
    EXPECT_FALSE(any("SugarButton").activeSelf());
    world.step(60);
    EXPECT_TRUE(any("SugarButton").activeSelf());
    EXPECT_FLOAT_EQ(juicer().TempA, 0.0f);
    EXPECT_FLOAT_EQ(juicer().TempB, 1.0f);
    EXPECT_NE(juicer().BlenderSound.get(), nullptr);
    EXPECT_NE(juicer().PoruingSound.get(), nullptr);
    EXPECT_NE(juicer().puringLiquadsound.get(), nullptr);
}

TEST_F(Juicer, TheFruitCodeIsReadAfterTheFirstWait) {
    any("Juicer").setActive(true);  // activated first, as the fruit buttons do
    // A code read at the moment of activation would miss this 4 and leave the apple hidden.
    GameManager::Instance().JuiceToMake = 4;
    world.seconds(1.1);
    EXPECT_TRUE(any("CutsApple").activeSelf());
}

TEST_F(Juicer, SugarThenIceThenLidThenSwitch) {
    open(1);
    world.pointerDownAt({-4, -3});
    EXPECT_FALSE(any("SugarButton").activeSelf()) << "hidden in the frame it is pressed";
    EXPECT_TRUE(any("SugerCubes").activeSelf());
    world.pointerUp();
    // With the press and release frames this makes 116 frames, short of the 120 in two seconds;
    // the next 0.2 s brings it to 128.
    world.seconds(1.9);
    EXPECT_FALSE(any("IceButton").activeSelf());
    world.seconds(0.2);
    EXPECT_TRUE(any("IceButton").activeSelf()) << "2 s after the sugar press";

    world.pointerDownAt({4, -3});
    world.pointerUp();
    EXPECT_TRUE(any("IceCubes").activeSelf());
    EXPECT_TRUE(any("IceButton").activeSelf()) << "still visible within 0.2 s";
    world.seconds(0.2);
    EXPECT_FALSE(any("IceButton").activeSelf());

    SceneObject& lid = any("JuicerTop");
    world.seconds(2.05);  // 2.25 s after the press: the tween is waiting out its delay
    EXPECT_FLOAT_EQ(lid.localPosition().x, 6.0f);
    world.seconds(0.3);
    EXPECT_LT(lid.localPosition().x, 6.0f);
    EXPECT_GT(lid.localPosition().x, 0.0f);
    EXPECT_FALSE(switchOn());
    EXPECT_FALSE(any("Hint").activeSelf());
    world.seconds(0.4);  // 2.95 s: the lid is nearly there
    EXPECT_FALSE(switchOn());
    world.seconds(0.15);  // 3.1 s after the press: lid closed, switch on
    EXPECT_FLOAT_EQ(lid.localPosition().x, 0.0f);
    EXPECT_TRUE(switchOn());
    EXPECT_TRUE(any("Hint").activeSelf());
}

TEST_F(Juicer, TheSwitchTakesNoPressBeforeTheLidArrivesAndOnlyOneAfter) {
    open(3);
    tapAt(-4);
    world.seconds(2.1);
    tapAt(4);
    world.seconds(2.5);  // the lid is on its way
    // The switch is visible and under the pointer, but its script is still disabled, so this tap
    // must change nothing.
    tapAt(0);
    EXPECT_FALSE(juicer().TrunJuicerWork);
    world.seconds(0.6);
    ASSERT_TRUE(switchOn());
    tapAt(0);
    EXPECT_TRUE(juicer().TrunJuicerWork);
    EXPECT_FALSE(switchOn());
    EXPECT_FALSE(any("Hint").activeSelf());
    float a = juicer().TempA;
    tapAt(0);  // a second press is not taken: the fade keeps its pace
    // The second tap lasts two frames, so a running fade adds 0.004 twice. A press that restarted
    // the fade or ran it twice over would give another value.
    EXPECT_FLOAT_EQ(juicer().TempA, a + 2 * 0.004f);
    world.seconds(0.9);
    EXPECT_FLOAT_EQ(any("JugButton").localRotation(), -90.0f);
}

// Fruit code 3 selects jug layer 2, one less than the code. After the press, the release and 10
// more frames, TempA is 12 * 0.004 = 0.048, which is why 0.04 serves as the lower bound.
TEST_F(Juicer, BananaTintsOnlyJugLayerTwoAndTheBananas) {
    prepare(3);
    world.pointerDownAt({0, -3});
    world.pointerUp();
    world.step(10);
    SceneObject& jug = any("Jug");
    EXPECT_GT(alpha(*jug.child(2)), 0.04f);
    // The scene gives each sprite an opacity of 0.5, away from both starting values of the fade (0
    // and 1), so an untouched sprite is easy to tell from a tinted one this early.
    for (size_t i : {0u, 1u, 3u}) EXPECT_FLOAT_EQ(alpha(*jug.child(i)), 0.5f) << "jug layer " << i;
    for (const char* group : {"WaterMelonc", "Oranges", "apples"})
        for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(alpha(*any(group).child(i)), 0.5f) << group << i;
    // The chosen fruit, the sugar and the ice fade out together on TempB while the juice layer
    // fades in on TempA.
    for (const char* group : {"Bananas", "SugerCusInJug", "IceCubes"})
        for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(alpha(*any(group).child(i)), juicer().TempB) << group << i;
    EXPECT_EQ(jug.child(2)->sprite()->tint, (Color{1, 1, 1, juicer().TempA}));
}

TEST_F(Juicer, TheFadeRunsFiveHundredAndOneFramesInFloatSteps) {
    prepare(2);
    SceneObject& layer = *any("Jug").child(1);
    world.pointerDownAt({0, -3});  // the press frame is the first frame of running
    EXPECT_FLOAT_EQ(alpha(layer), 0.004f);
    world.pointerUp();
    world.step(247);
    EXPECT_LT(alpha(layer), 1.0f) << "after 249 frames";
    // After 249 frames the sum is about 0.996. Exactly 250 * 0.004 would be 1, but repeated float
    // addition lands slightly above it, so this pair of checks pins the stepping by float addition
    // and shows that the opacity is not clamped at 1.
    world.step(1);
    EXPECT_GT(alpha(layer), 1.0f) << "after 250 frames";
    world.step(250);  // 500 frames
    EXPECT_TRUE(any("Juicer").activeSelf());
    EXPECT_FALSE(any("Glasses").activeSelf());
    EXPECT_TRUE(any("Blender").audio()->isPlaying());
    // TempB falls by 0.002 a frame and would be exactly 0 after 500 frames, but float rounding
    // leaves it just above. That is why one more frame is needed, ending near 1 - 501 * 0.002 =
    // -0.002.
    EXPECT_GT(juicer().TempB, 0.0f);
    world.step(1);  // the 501st frame sets the tints, then ends the juicing
    EXPECT_TRUE(any("Glasses").activeSelf());
    EXPECT_FALSE(any("Juicer").activeSelf());
    EXPECT_FALSE(any("Blender").audio()->isPlaying());
    EXPECT_FALSE(juicer().TrunJuicerWork);
    EXPECT_LE(juicer().TempB, 0.0f);
    EXPECT_NEAR(juicer().TempB, -0.002f, 1e-4f);
    EXPECT_NEAR(alpha(layer), 2.004f, 1e-3f);
    // The fruit carries the final negative TempB, which shows that the last frame writes the tints
    // before it deactivates the juicer.
    EXPECT_FLOAT_EQ(alpha(*any("Oranges").child(0)), juicer().TempB);
    world.step(5);
    EXPECT_NEAR(alpha(layer), 2.004f, 1e-3f) << "nothing runs after the stop";
}

class JuicerFruitCode : public Juicer, public ::testing::WithParamInterface<int32_t> {};

TEST_P(JuicerFruitCode, OutsideOneToFourShowsNoFruitTintsNothingAndStillStops) {
    prepare(GetParam());
    for (const char* cuts : {"CutsWaterMelon", "CutsOrange", "CutsBanana", "CutsApple"}) EXPECT_FALSE(any(cuts).activeSelf()) << cuts;
    world.pointerDownAt({0, -3});
    world.pointerUp();
    // Press, release and 498 frames make 500, so the next single frame is the 501st, the same
    // length as with a valid fruit.
    world.step(498);
    EXPECT_TRUE(any("Juicer").activeSelf());
    EXPECT_NEAR(juicer().TempA, 2.0f, 1e-2f) << "the opacities still advance";
    world.step(1);
    EXPECT_FALSE(any("Juicer").activeSelf());
    EXPECT_TRUE(any("Glasses").activeSelf());
    for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(alpha(*any("Jug").child(i)), 0.5f);
    // The sugar keeps its 0.5 as well, so its fade depends on a valid fruit code and does not run
    // on its own.
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(alpha(*any("Sugar0").parent()->child(i)), 0.5f);
}

// 0 and 5 sit directly outside the valid range of 1 to 4, and -1 covers a negative code.
INSTANTIATE_TEST_SUITE_P(Codes, JuicerFruitCode, ::testing::Values(0, 5, -1));

// The ice step hides the button of its own press: another scene button pressed during the
// 0.2 s wait (the sugar button brought back here) does not take its place.
TEST_F(Juicer, TheIcePressHidesItsOwnButtonWhateverIsPressedDuringTheWait) {
    open(2);
    tapAt(-4);
    world.seconds(2.1);
    tapAt(4);
    // The first sugar press hid this button, so it has to be shown again before it can take a
    // second press.
    any("SugarButton").setActive(true);
    tapAt(-4);
    // GameManager now holds the newer press. An ice step that looked up the pressed button after
    // its wait would hide the sugar button and leave its own showing.
    EXPECT_EQ(GameManager::Instance().gm.get(), &any("SugarButton"));
    world.seconds(0.2);
    EXPECT_FALSE(any("IceButton").activeSelf());
    EXPECT_FALSE(any("SugarButton").activeSelf());
}

TEST_F(Juicer, ASecondIcePressWithinTheHideDelayEndsTheSameWay) {
    open(4);
    tapAt(-4);
    world.seconds(2.1);
    tapAt(4);
    // This tap comes two frames after the first, well inside the 0.2 s (12 frames) for which the
    // button stays up. Two ice steps may then overlap, and the lid must still come to rest at 0
    // with the switch on.
    tapAt(4);
    world.seconds(3.3);
    EXPECT_FALSE(any("IceButton").activeSelf());
    EXPECT_FLOAT_EQ(any("JuicerTop").localPosition().x, 0.0f);
    EXPECT_TRUE(switchOn());
}

}  // namespace
}  // namespace dk
