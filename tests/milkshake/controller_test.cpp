// SPDX-License-Identifier: GPL-3.0-or-later
// The station controller: its opening, the beater, the two fades, the flavour choice, the
// machine and the jug hand-over.
#include "milkshake/make_milk_shake.h"
#include "shell/scene_button.h"
#include "tools/drag_scissor.h"
#include "tools/station_fixture.h"

namespace dk::testing {
namespace {

// Expands to raw-string pieces that join with their neighbours, so a scene string must close with
// )" before each use and reopen with R"( after it. The argument has to be a string literal,
// because it is glued in by literal concatenation: SPRITE("a") yields "sprite": {"image": "a",
// "size": [1, 1]}.
#define SPRITE(img) R"("sprite": {"image": ")" img R"(", "size": [1, 1]})"

// A "ref" is matched to an "id", not to a name: "straws" leads to the object named Strawberries,
// while the tests look objects up by name. Start values are chosen so that a change shows: the
// layers that fade in start with a tint alpha of 0, the tools start with sprite and collider off,
// and what slides in starts at a far local x such as 12.
const char* kStation = R"({"objects": [
  {"id": "kitchen", "name": "Kitchen", "scripts": [{"class": "MakeMilkShake", "fields": {
     "part": {"ref": "fx"}, "Rack": {"ref": "rack"}, "Oranges": {"ref": "oranges"},
     "Strawberry": {"ref": "straws"}, "PineAple": {"ref": "pines"}}}]},
  {"id": "fx", "name": "Sparkles", "particles": {"rate": 5}},
  {"name": "PoringSound", "audio": {"clip": "pour_dry"}},
  {"name": "Blender", "audio": {"clip": "blender", "loop": true}},
  {"name": "PourGlassDrink", "audio": {"clip": "pour_liquid"}},
  {"name": "Table", "position": [0, -1], "children": [
     {"name": "Flour", "position": [12, -0.39], "colliders": [{"type": "box", "size": [1, 1], "enabled": false}],
      "scripts": [{"class": "DragScissor", "enabled": false}]}]},
  {"name": "Bowl", "position": [-2, -2], "children": [{"name": "ItemsInBowl", "children": [
     {"name": "FlourLayer", )" SPRITE("a") R"(}, {"name": "SugerLayer", )" SPRITE("a") R"(},
     {"name": "BetterLayer", "sprite": {"image": "a", "size": [1, 1], "tint": [1, 1, 1, 0]}},
     {"name": "Waterget", )" SPRITE("a") R"(}]}]},
  {"name": "HandMachine"},
  {"name": "Better", "position": [-0.72, 0.11], )" SPRITE("beater") R"(,
   "spriteAnimation": {"frames": ["b1", "b2"], "fps": 12},
   "colliders": [{"type": "box", "size": [1.2, 2]}],
   "scripts": [{"class": "SceneButton", "fields": {"targetObject": {"ref": "kitchen"}, "ActionDown": "BetterOn"}}]},
  {"name": "Other", "position": [6, 4], )" SPRITE("o") R"(, "spriteAnimation": {"frames": ["o1"], "enabled": true},
   "colliders": [{"type": "box", "size": [1, 1]}],
   "scripts": [{"class": "SceneButton", "fields": {"targetObject": {"ref": "kitchen"}, "ActionDown": "RemoveBowl"}}]},
  {"name": "PuttCreamhand", "sprite": {"image": "hand", "size": [1, 1], "enabled": false}},
  {"name": "ConeSlot", "position": [3, 0], "children": [{"name": "Cone", "position": [9, -1]}]},
  {"name": "SpoonSlot", "position": [0, 0], "children": [
     {"name": "Spoon", "position": [12, -3], "colliders": [{"type": "box", "size": [2, 0.6]}],
      "scripts": [{"class": "DragScissor", "enabled": false}]}]},
  {"id": "rack", "name": "Rack", "position": [5, 2], "children": [
     {"name": "ScissorsButton", "position": [-0.8, 0], "colliders": [{"type": "box", "size": [1, 1]}],
      "scripts": [{"class": "SceneButton", "fields": {"targetObject": {"ref": "kitchen"}, "ActionDown": "ScissorOn"}}]},
     {"name": "KnifeButton", "position": [0.8, 0], "colliders": [{"type": "box", "size": [1, 1]}],
      "scripts": [{"class": "SceneButton", "fields": {"targetObject": {"ref": "kitchen"}, "ActionDown": "KnifeOn"}}]}]},
  {"name": "Sissor", "position": [0.55, 1.54], "sprite": {"image": "s", "size": [1, 1], "enabled": false},
   "colliders": [{"type": "box", "size": [1, 1], "enabled": false}], "scripts": [{"class": "DragScissor"}]},
  {"name": "Knifes", "position": [-6, 3], "sprite": {"image": "k", "size": [1, 1], "enabled": false},
   "colliders": [{"type": "box", "size": [1, 1], "enabled": false}], "scripts": [{"class": "DragScissor"}]},
  {"name": "GridFruits", "position": [-3, 3], "children": [
     {"name": "OrangeButton", "position": [-2, 0], "colliders": [{"type": "box", "size": [1.5, 1.5]}],
      "scripts": [{"class": "SceneButton", "fields": {"targetObject": {"ref": "kitchen"}, "ActionDown": "OrangeJuiceMake"}}]},
     {"name": "StrawberryButton", "position": [0, 0], "colliders": [{"type": "box", "size": [1.5, 1.5]}],
      "scripts": [{"class": "SceneButton", "fields": {"targetObject": {"ref": "kitchen"}, "ActionDown": "StrawBerryJuiceMake"}}]},
     {"name": "PineappleButton", "position": [2, 0], "colliders": [{"type": "box", "size": [1.5, 1.5]}],
      "scripts": [{"class": "SceneButton", "fields": {"targetObject": {"ref": "kitchen"}, "ActionDown": "PineAppleJuiceMake"}}]}]},
  {"name": "JuicerMachine", "position": [3, -2], "children": [
     {"name": "Jug", "position": [0, 0.6], "colliders": [{"type": "box", "size": [1.5, 2]},
                                                      {"type": "edge", "points": [[-0.7, -0.9], [0.7, -0.9]]}],
      "children": [
        {"name": "MilkInJuice", )" SPRITE("m") R"(},
        {"name": "Injuicer", "children": [
          {"id": "oranges", "name": "Oranges", "active": false, "children": [{"name": "o1", )" SPRITE("p") R"(}, {"name": "o2", )" SPRITE("p") R"(}, {"name": "o3", )" SPRITE("p") R"(}]},
          {"id": "straws", "name": "Strawberries", "active": false, "children": [{"name": "s1", )" SPRITE("p") R"(}, {"name": "s2", )" SPRITE("p") R"(}, {"name": "s3", )" SPRITE("p") R"(}]},
          {"id": "pines", "name": "Pineapples", "active": false, "children": [{"name": "p1", )" SPRITE("p") R"(}, {"name": "p2", )" SPRITE("p") R"(}, {"name": "p3", )" SPRITE("p") R"(}]}]},
        {"name": "Shakes", "children": [
          {"name": "JuiceOrange", "sprite": {"image": "j", "size": [1, 1], "tint": [1, 1, 1, 0]}},
          {"name": "JuiceStrawberry", "sprite": {"image": "j", "size": [1, 1], "tint": [1, 1, 1, 0]}},
          {"name": "JuicePineApple", "sprite": {"image": "j", "size": [1, 1], "tint": [1, 1, 1, 0]}}]},
        {"name": "JugTop", "position": [10, 1.1]}]},
     {"name": "Button", "position": [0, -1.1], "colliders": [{"type": "box", "size": [0.9, 0.9]}],
      "scripts": [{"class": "SceneButton", "enabled": false, "fields": {"targetObject": {"ref": "kitchen"}, "ActionDown": "JucieOn"}}]},
     {"name": "HandJuice", "children": [{"name": "MachineHand", "active": false}]}]},
  {"name": "GlassSlot", "position": [-15, -1], "children": [{"name": "Glasses"}]}
]})";

// The tests share one scene and drive it through real pointer presses and frames. Objects that may
// be inactive are fetched with any(), the others with obj().
class ControllerTest : public StationTest {
protected:
    void SetUp() override {
        load(kStation);
        world.step();
    }
    MakeMilkShake& controller() { return *obj("Kitchen").script<MakeMilkShake>(); }
    // Runs two frames, one for the press and one for the release. A test that needs the time of
    // the press must therefore take one frame off lastFrameTime() after a tap.
    void tap(const std::string& name) {
        // The pointer call wants a world point, so the object's screen point is converted back
        // through the camera. This way buttons nested under moved parents need no hand-computed
        // positions.
        world.pointerDownAt(world.engine()
                                .camera()
                                .screenToWorld({world.engine().screenPointOf(obj(name)).x, world.engine().screenPointOf(obj(name)).y, 0})
                                .xy());
        world.pointerUp();
    }
    // Leaves the pointer down, so lastFrameTime() right after it is the time of the press frame
    // itself. Tests that count frames use this one instead of tap().
    void press(const std::string& name) {
        Vec2 s = world.engine().screenPointOf(obj(name));
        world.pointerDownAt(world.engine().camera().screenToWorld({s.x, s.y, 0}).xy());
    }
    /// Brings the station to the machine's button: flavour chosen, lid on.
    void chooseAndWaitForTheButton(const std::string& fruitButton) {
        tap(fruitButton);
        // The lid needs about 1.8 s to arrive and the button is switched on only then, so 1.9 s
        // leaves a small margin.
        world.seconds(1.9);
        // A failed ASSERT leaves only this helper, not the test that called it; the caller runs on
        // and reports its own failures after this one.
        ASSERT_TRUE(obj("Button").script<SceneButton>()->enabled());
    }
    bool playing(const std::string& name) { return obj(name).audio()->mainPlaying(); }
};

TEST_F(ControllerTest, TheStationOpensWithTheFlourSlidingIn) {
    MakeMilkShake& c = controller();
    // The scene's field list for the controller names no sound objects, so these three references
    // must have been filled in by the controller itself by the end of the first frame.
    EXPECT_EQ(c.BlenderSound.object(), &obj("Blender"));
    EXPECT_EQ(c.PoruingSound.object(), &obj("PoringSound"));
    EXPECT_EQ(c.puringLiquadsound.object(), &obj("PourGlassDrink"));
    world.seconds(0.8);
    // Local to Table, which sits at y -1: the flour travels from x 12 to 0.96 within 0.8 s and
    // keeps its y of -0.39.
    expectNear(obj("Flour").localPosition(), {0.96f, -0.39f, 0});
}

TEST_F(ControllerTest, TheBeaterMixesForTwoSecondsThenTheSpoonAndConeComeIn) {
    press("Better");
    // Taken before the release, because releasing runs another frame and every later check is
    // measured from the press.
    const double t0 = lastFrameTime();
    world.pointerUp();
    SceneObject& better = obj("Better");
    EXPECT_TRUE(obj("Sparkles").particles()->playing);
    EXPECT_TRUE(playing("Blender"));
    EXPECT_EQ(world.engine().find("HandMachine"), nullptr);
    EXPECT_TRUE(controller().BetterWork);
    EXPECT_FALSE(better.script<SceneButton>()->enabled());
    EXPECT_TRUE(better.spriteAnimation()->enabled);
    // The pair 1.99 and 2.01 brackets the two-second mix: still running just before, stopped just
    // after. The later waits are chained to it, so a longer mix would shift all the checks below.
    runTo(t0 + 1.99);
    EXPECT_TRUE(better.spriteAnimation()->enabled);
    runTo(t0 + 2.01);
    EXPECT_FALSE(better.spriteAnimation()->enabled);
    EXPECT_FALSE(playing("Blender"));
    runTo(t0 + 2.82);
    // The beater leaves after the mix, and 2.82 is the 2 s of mixing plus 0.8 s of sliding with a
    // little slack. Only x changes.
    expectNear(better.localPosition(), {-10, 0.11f, 0});
    EXPECT_TRUE(obj("PuttCreamhand").sprite()->enabled);
    runTo(t0 + 3.5);
    // The spoon is still sliding in at this point and must not be draggable yet; its handle is on
    // once it has reached x 0.64.
    EXPECT_FALSE(obj("Spoon").script<DragScissor>()->enabled());
    runTo(t0 + 3.64);
    EXPECT_NEAR(obj("Spoon").localPosition().x, 0.64f, 1e-4f);
    EXPECT_FLOAT_EQ(obj("Spoon").localPosition().y, -3);
    EXPECT_TRUE(obj("Spoon").script<DragScissor>()->enabled());
    runTo(t0 + 3.92);
    EXPECT_NEAR(obj("Cone").localPosition().x, 2.96f, 1e-4f);
}

TEST_F(ControllerTest, TheMixingFadeCrossesOverOnFrames125And201AndKeepsGoing) {
    MakeMilkShake& c = controller();
    press("Better");  // the press frame is the first mixing frame
    // With the press frame this makes 124 frames, the last one on which the rising value is still
    // below 1.
    world.step(123);
    EXPECT_LT(c.TempA, 1.0f);
    world.step(1);  // 125th
    EXPECT_GE(c.TempA, 1.0f);
    EXPECT_FLOAT_EQ(alpha(obj("BetterLayer")), c.TempA);
    world.step(75);  // 200th
    // A fall of about 0.005 a frame would reach 0 after 200 frames in exact arithmetic. The test
    // expects a small remainder here and the crossing one frame later, so the frame count depends
    // on single-precision rounding.
    EXPECT_GT(c.TempB, 0.0f);
    world.step(1);  // 201st
    EXPECT_LE(c.TempB, 0.0f);
    for (const char* layer : {"FlourLayer", "SugerLayer", "Waterget"}) EXPECT_FLOAT_EQ(alpha(obj(layer)), c.TempB);
    // Frame 301. At about 0.008 up and 0.005 down a frame, the values are near 2.4 and -0.5, which
    // is why the limits below are 2 and -0.4.
    world.step(100);
    EXPECT_GT(alpha(obj("BetterLayer")), 2.0f);  // unclamped: drawing clamps it
    EXPECT_LT(alpha(obj("FlourLayer")), -0.4f);
}

// Pins that the target of the stop is looked up when the two seconds are over, not remembered from
// the press. The second button is pressed about one second in, so it is the one whose animation is
// switched off. Other starts with its animation enabled in the scene, otherwise the last check
// would prove nothing.
TEST_F(ControllerTest, TheBeatersAnimationStopIsSentToWhateverGmNamesTwoSecondsLater) {
    press("Better");
    world.pointerUp();
    world.seconds(1);
    tap("Other");  // another scene button with a press message
    world.seconds(1.1);
    EXPECT_TRUE(obj("Better").spriteAnimation()->enabled);
    EXPECT_FALSE(obj("Other").spriteAnimation()->enabled);
}

TEST_F(ControllerTest, EachFruitRecordsItsFlavourShowsItsFruitAndPutsTheLidOn) {
    struct Case {
        const char* button;
        int32_t juiceno;
        const char* fruit;
    };
    const Case cases[] = {{"OrangeButton", 1, "Oranges"}, {"StrawberryButton", 2, "Strawberries"}, {"PineappleButton", 3, "Pineapples"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The chosen flavour lives in a singleton that outlives a scene load, so it is cleared
        // before each case. The scene is loaded afresh as well, because the previous case has
        // hidden the fruit grid.
        GameManager::resetForTests();
        load(kStation);
        world.step();
        tap(c.button);
        const double t0 = lastFrameTime() - Engine::kFrameTime;  // the press frame
        EXPECT_EQ(GameManager::Instance().Juiceno, c.juiceno);
        EXPECT_TRUE(any(c.fruit).activeSelf());
        EXPECT_FALSE(any("GridFruits").activeSelf());
        // 1.78 and 1.81 bracket the lid's arrival. Button and hand must both still be off before
        // it, which shows that they wait for the lid and do not react to the fruit press.
        runTo(t0 + 1.78);
        EXPECT_FALSE(obj("Button").script<SceneButton>()->enabled());
        EXPECT_FALSE(any("MachineHand").activeSelf());
        runTo(t0 + 1.81);
        EXPECT_NEAR(obj("JugTop").localPosition().x, 0, 1e-4f);
        EXPECT_TRUE(obj("Button").script<SceneButton>()->enabled());
        EXPECT_TRUE(any("MachineHand").activeSelf());
    }
}

TEST_F(ControllerTest, TheBlendEndsOnItsFrame125AndHandsTheJugOver) {
    chooseAndWaitForTheButton("StrawberryButton");
    MakeMilkShake& c = controller();
    press("Button");  // the press frame is the first blending frame
    const double t0 = lastFrameTime();
    EXPECT_FALSE(obj("Button").script<SceneButton>()->enabled());
    EXPECT_FALSE(any("MachineHand").activeSelf());
    EXPECT_TRUE(playing("Blender"));
    // Press frame plus 123 makes 124 frames, with the machine still working; the single step after
    // it is number 125 and ends the blend.
    world.step(123);
    EXPECT_TRUE(c.JucierWork);
    world.step(1);
    EXPECT_FALSE(c.JucierWork);
    // 125 single-precision steps, not scaled by frame time.
    float milk = 1, shake = 0;
    // Repeats the additions one by one because the checks below compare exactly. Computing 1 - 125
    // * 0.005f in one go could round differently and miss the last bit.
    for (int i = 0; i < 125; ++i) {
        milk -= 0.005f;
        shake += 0.008f;
    }
    EXPECT_EQ(c.TempJuice1, milk);
    EXPECT_EQ(c.TempReadyJuice, shake);
    EXPECT_NEAR(c.TempJuice1, 0.375f, 1e-5f);
    // In exact arithmetic 125 * 0.008 is 1. The accumulated rounding leaves the sum slightly above
    // it, and the second limit keeps that excess below 0.0001.
    EXPECT_GT(c.TempReadyJuice, 1.0f);
    EXPECT_LT(c.TempReadyJuice, 1.0001f);
    EXPECT_FALSE(playing("Blender"));
    EXPECT_NEAR(obj("Button").localRotation(), -90, 1e-3f);
    EXPECT_FLOAT_EQ(alpha(obj("JuiceStrawberry")), c.TempReadyJuice);
    // Only the layer of the chosen flavour fades in; strawberry was picked, so orange keeps its
    // starting alpha of 0.
    EXPECT_FLOAT_EQ(alpha(obj("JuiceOrange")), 0);
    EXPECT_EQ(alpha(obj("MilkInJuice")), milk);

    const double tEnd = lastFrameTime();
    runTo(tEnd + 1.78);
    SceneObject& jug = obj("Jug");
    // Until the lid is off, the jug still belongs to the machine.
    EXPECT_NE(jug.parent(), nullptr);
    runTo(tEnd + 1.81);  // the lid is off: the jug is handed over
    EXPECT_NEAR(obj("JugTop").localPosition().x, -20, 1e-4f);
    EXPECT_EQ(jug.parent(), nullptr);
    // Machine at (3, -2) plus the jug's local (0, 0.6) gives (3, -1.4): detaching the jug must not
    // move it in the world.
    expectNear(jug.worldPosition(), {3, -1.4f, 0});
    EXPECT_FALSE(jug.edgeCollider()->enabled);
    // The scene gives the jug no drag script, so it has to be added at the hand-over. The check is
    // fatal because the next line dereferences the result.
    ASSERT_NE(jug.script<DragScissor>(), nullptr);
    EXPECT_TRUE(jug.script<DragScissor>()->enabled());
    EXPECT_TRUE(obj("Sparkles").particles()->playing);
    // The pieces of all three fruits are faded, not just the chosen ones. Two of the groups are
    // still inactive, hence any().
    for (const char* piece : {"o1", "o2", "o3", "s1", "s2", "s3", "p1", "p2", "p3"}) EXPECT_FLOAT_EQ(alpha(any(piece)), 0);
    EXPECT_EQ(alpha(obj("MilkInJuice")), milk);
    // The glasses start moving at the hand-over, 1.8 s after the blend, and get 1.82 s to arrive.
    // Their slot is at x -15, so local 12.6 is -2.4 in the world.
    runTo(tEnd + 1.8 + 1.82);
    EXPECT_NEAR(obj("Glasses").localPosition().x, 12.6f, 1e-4f);
    (void)t0;
}

TEST_F(ControllerTest, AnUnknownFlavourFadesNoMilkshakeInAndStillEndsOnFrame125) {
    // Sending the message directly switches the button on without a fruit press, the only way here
    // to reach the machine with no flavour chosen.
    world.engine().sendToScripts(obj("Kitchen"), "onJugMachine");  // Juiceno is still 0
    press("Button");
    world.step(124);
    EXPECT_FALSE(controller().JucierWork);
    for (const char* shake : {"JuiceOrange", "JuiceStrawberry", "JuicePineApple"}) EXPECT_FLOAT_EQ(alpha(obj(shake)), 0);
}

TEST_F(ControllerTest, ToolRackButtonsRevealTheirToolAndHideTheRack) {
    struct Case {
        const char* button;
        const char* tool;
        const char* other;
    };
    for (const Case& c : {Case{"ScissorsButton", "Sissor", "Knifes"}, Case{"KnifeButton", "Knifes", "Sissor"}}) {
        SCOPED_TRACE(c.button);
        // A tap hides the rack and reveals a tool, so the second case needs a fresh scene.
        load(kStation);
        world.step();
        tap(c.button);
        EXPECT_TRUE(obj(c.tool).sprite()->enabled);
        EXPECT_TRUE(obj(c.tool).boxCollider()->enabled);
        EXPECT_FALSE(obj(c.other).sprite()->enabled);
        EXPECT_FALSE(any("Rack").activeSelf());
    }
}

TEST_F(ControllerTest, RemoveBowlSendsTheBowlLeft) {
    world.engine().sendToScripts(obj("Kitchen"), "RemoveBowl");
    // The bowl goes from x -2 to -10 in about 0.8 s; the extra 0.02 s makes sure the slide has
    // ended.
    world.seconds(0.82);
    EXPECT_NEAR(obj("Bowl").localPosition().x, -10, 1e-4f);
}

}  // namespace
}  // namespace dk::testing
