// SPDX-License-Identifier: GPL-3.0-or-later
// The decoration screen on a small scene of its own: the chosen glass and filling, the three
// decoration cycles at their markers, and the finish.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/register_scripts.h"
#include "juice/decoration.h"
#include "platform/testing/test_world.h"
#include "shell/game_manager.h"

namespace dk {
namespace {

// Glass g stands at x = 3g - 7.5; its markers sit above it, each glass's at other heights.
std::string glass(int g) {
    std::string fills;
    // The fillings come before the markers, so child(k) is filling k, the one for fruit code k +
    // 1. The tests index the children by this order.
    for (int k = 0; k < 4; ++k) fills += R"({"name": "Fill)" + std::to_string(g) + std::to_string(k) + R"(", "active": false},)";
    // Glass 1 gets 1.1 and glass 4 gets 1.4, so an item placed at another glass's marker is also
    // at the wrong height.
    std::string y = std::to_string(1 + g * 0.1);
    // Child positions are relative to the glass. Glass 2 stands at x = 3 * 2 - 7.5 = -1.5, which
    // puts its PipePlace at -1.3 in the world; a CreamPlace ends up at z = 0.5 + 0.25 = 0.75.
    return R"({"id": "glass)" + std::to_string(g) + R"(", "name": "Glass)" + std::to_string(g) + R"(", "active": false, "position": [)" +
           std::to_string(3 * g - 7.5) + R"(, 0, 0.5], "children": [)" + fills + R"({"name": "PipePlace", "position": [0.2, )" + y +
           R"(]}, {"name": "ChoclatePlace", "position": [0.4, )" + y + R"(]}, {"name": "CreamPlace", "position": [0, )" + y +
           R"(, 0.25]}]})";
}

// Returns n objects to append to a children list, each led by a comma, so something must stand
// before them. As a side result `refs` receives the matching references in the same order: prefix
// Pipe and n = 3 give Pipe0, Pipe1 and Pipe2. The default activeIndex of -1 matches no item and
// leaves all of them hidden.
std::string items(const char* prefix, int n, std::string& refs, int activeIndex = -1) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        std::string id = prefix + std::to_string(i);
        s += R"(, {"id": ")" + id + R"(", "name": ")" + id + R"(", "active": )" + (i == activeIndex ? "true" : "false") + "}";
        refs += std::string(i ? ", " : "") + R"({"ref": ")" + id + R"("})";
    }
    return s;
}

// Builds a 1.4 unit wide box button that sends `handler` to the target, led by a comma like the
// items. The three callers use y = 3, 1 and -1; each box reaches 0.7 up and down, so neighbours do
// not overlap and a tap hits one button.
std::string button(const char* name, float y, const char* handler, const char* target = "deco") {
    return std::string(R"(, {"name": ")") + name + R"(", "position": [-8, )" + std::to_string(y) +
           R"(], "colliders": [{"type": "box", "size": [1.4, 1.4], "trigger": true}], "scripts": [{"class": "SceneButton", "fields": {"targetObject": {"ref": ")" +
           target + R"("}, "ActionDown": ")" + handler + R"("}}]})";
}

std::string decorationScene() {
    // Filled by the items() calls while `children` is put together, so `children` has to be
    // complete before these go into the script's fields below.
    std::string pipes, chocos, creams;
    // Chocolate 2 starts visible so that the first press can be seen hiding it.
    std::string children = glass(1) + "," + glass(2) + "," + glass(3) + "," + glass(4) + items("Pipe", 3, pipes) +
                           items("Choco", 3, chocos, 2) + items("Cream", 4, creams) + button("Straws", 3, "Pipes") +
                           button("Chocolates", 1, "Choclates") + button("Creams", -1, "Cream") +
                           R"(, {"id": "play", "name": "PlayBtn", "active": false, "position": [6, -3],
                                "colliders": [{"type": "box", "size": [1.6, 1.6], "trigger": true}],
                                "scripts": [{"class": "SceneButton", "fields": {"targetObject": {"ref": "deco"}, "ActionDown": "PlayAgain"}}]})";
    // Decoration starts inactive so that open() can set the codes before its script starts. The
    // counters are given as 2, 1 and 3 to show that the start sets them to 0. EndSound is not
    // among the fields: the script has to find that object itself.
    return R"({"objects": [
      {"id": "end", "name": "EndSound", "audio": {"clip": "end"}},
      {"id": "party", "name": "Party", "active": false},
      {"id": "deco", "name": "Decoration", "active": false, "children": [)" +
           children + R"(],
       "scripts": [{"class": "Decoration", "fields": {
         "Glass1": {"ref": "glass1"}, "Glass2": {"ref": "glass2"}, "Glass3": {"ref": "glass3"}, "Glass4": {"ref": "glass4"},
         "pipe": [)" +
           pipes + R"(], "choco": [)" + chocos + R"(], "Creams": [)" + creams + R"(],
         "Pipeno": 2, "chohcono": 1, "creamno": 3, "PlayBtn": {"ref": "play"}, "Celebration": {"ref": "party"}}}]}
    ]})";
}

// Tests open the screen with a glass and a fruit code and then work it through pointer presses at
// the places where decorationScene() puts the buttons. References taken from any() or deco()
// belong to the current world and must not be kept across fresh().
class DecorationScreen : public ::testing::Test {
protected:
    void SetUp() override { fresh(); }
    /// A new engine on the scene, for each case of a table.
    void fresh() {
        GameManager::resetForTests();
        m_world = std::make_unique<TestWorld>();
        TestWorld& world = *m_world;
        registerAllScripts(world.registry);
        world.memory.files["scenes/01MainMenu.json"] = R"({"objects": [{"name": "Menu"}]})";
        world.loadSceneText("deco", decorationScene());
        world.step();
    }
    void TearDown() override { GameManager::resetForTests(); }

    SceneObject& any(const std::string& name) { return world().any(name); }
    Decoration& deco() { return *any("Decoration").script<Decoration>(); }
    // The codes go in first because the script reads them when it starts, and the step after the
    // activation lets that start happen. Codes outside 1 to 4 are allowed, for the range test.
    void open(int32_t glassNo, int32_t fruit) {
        GameManager::Instance().GlassNo = glassNo;
        GameManager::Instance().JuiceToMake = fruit;
        any("Decoration").setActive(true);
        world().step();
    }
    // Picks the button by height: 3 for straws, 1 for chocolates, -1 for creams. Press and release
    // take one frame each, which the frame counts below depend on.
    void tap(float y) {
        world().pointerDownAt({-8, y});
        world().pointerUp();
    }
    // Presses the place of PlayBtn whether or not it is active; while it is hidden the press hits
    // nothing.
    void tapFinish() {
        world().pointerDownAt({6, -3});
        world().pointerUp();
    }
    /// Indices of the active items of a kind.
    std::vector<int> shown(const char* prefix, int n) {
        std::vector<int> on;
        for (int i = 0; i < n; ++i)
            if (any(prefix + std::to_string(i)).activeSelf()) on.push_back(i);
        return on;
    }
    // Counts starts since this world was made, so a sound that begins again while still playing
    // counts twice.
    int soundsPlayed(const std::string& clip) {
        return static_cast<int>(std::count(world().trace.events.begin(), world().trace.events.end(), "sound " + clip));
    }

    TestWorld& world() { return *m_world; }
    std::unique_ptr<TestWorld> m_world;
};

TEST_F(DecorationScreen, StartShowsTheChosenGlassWithTheChosenJuice) {
    struct Case {
        int32_t glass, fruit;
    };
    // Each glass and each fruit occurs once, and never with equal codes, so a script that mixed up
    // the two numbers would fail.
    for (Case c : {Case{4, 1}, Case{1, 4}, Case{3, 2}, Case{2, 3}}) {
        fresh();
        open(c.glass, c.fruit);
        for (int g = 1; g <= 4; ++g) {
            SceneObject& gl = any("Glass" + std::to_string(g));
            EXPECT_EQ(gl.activeSelf(), g == c.glass) << "glass " << g << " for case " << c.glass << "," << c.fruit;
            // The filling index is the fruit code less one: case 4,1 shows child 0 of Glass4 and
            // nothing else. Fillings of the other glasses must stay off themselves, not just be
            // hidden by their parent.
            for (int k = 0; k < 4; ++k) EXPECT_EQ(gl.child(static_cast<size_t>(k))->activeSelf(), g == c.glass && k == c.fruit - 1);
        }
        EXPECT_EQ(deco().Pipeno, 0) << "the counters start at 0 whatever the scene says";
        EXPECT_EQ(deco().chohcono, 0);
        EXPECT_EQ(deco().creamno, 0);
        EXPECT_EQ(deco().EndSound.object(), &any("EndSound"));
    }
}

// A bad glass code shows no glass, written as shownGlass 0 because g never takes that value. A bad
// fruit code with glass 2 still shows glass 2, only without a filling.
TEST_F(DecorationScreen, CodesOutsideTheRangeShowNoGlassOrAnEmptyGlass) {
    struct Case {
        int32_t glass, fruit;
        int shownGlass;
    };
    for (Case c : {Case{0, 2, 0}, Case{5, 2, 0}, Case{-1, 1, 0}, Case{2, 0, 2}, Case{2, 5, 2}}) {
        fresh();
        open(c.glass, c.fruit);
        for (int g = 1; g <= 4; ++g) {
            SceneObject& gl = any("Glass" + std::to_string(g));
            EXPECT_EQ(gl.activeSelf(), g == c.shownGlass);
            for (int k = 0; k < 4; ++k) EXPECT_FALSE(gl.child(static_cast<size_t>(k))->activeSelf());
        }
        tap(3);  // decorating still works, without a marker to go to
        EXPECT_EQ(shown("Pipe", 3), std::vector<int>{0});
    }
}

// The counter holds the index the next press will show. With three straws the presses show 0, 1, 2
// and wrap to 0, which leaves Pipeno at 1.
TEST_F(DecorationScreen, FourStrawPressesShowStrawsZeroOneTwoZero) {
    open(2, 1);
    const std::vector<std::vector<int>> expected = {{0}, {1}, {2}, {0}};
    for (const auto& e : expected) {
        tap(3);
        EXPECT_EQ(shown("Pipe", 3), e);
        SceneObject& straw = any("Pipe" + std::to_string(e[0]));
        // All four glasses have a marker of this name; the lookup has to give the one in the
        // active glass. The fixed number after the loop checks that independently.
        Vec3 marker = world().obj("PipePlace").worldPosition();
        EXPECT_EQ(straw.worldPosition(), marker) << "at the chosen glass's marker";
    }
    EXPECT_EQ(deco().Pipeno, 1);
    // Worked out from the scene: -1.5 for glass 2 plus 0.2 for its marker. Glass 1's marker would
    // be at -4.5 + 0.2 = -4.3.
    EXPECT_NEAR(any("Pipe0").worldPosition().x, -1.3f, 1e-5f);  // glass 2's marker, not glass 1's
}

// Four creams instead of three, so the wrap must follow the length of each list. The fifth press
// goes from 3 back to 0 and leaves the counter at 1.
TEST_F(DecorationScreen, FiveCreamPressesWrapAndTheFifthHidesCreamThree) {
    open(1, 1);
    const std::vector<std::vector<int>> expected = {{0}, {1}, {2}, {3}, {0}};
    for (const auto& e : expected) {
        tap(-1);
        EXPECT_EQ(shown("Cream", 4), e);
    }
    EXPECT_EQ(deco().creamno, 1);
    Vec3 p = any("Cream0").worldPosition();
    EXPECT_FLOAT_EQ(p.z, 0.75f) << "z comes from the marker too";
}

// A press hides the item before the one it shows, counted round the list: showing 0 of 3 hides 2.
// Presses on straws and creams in between must not move the chocolate counter, so the second
// chocolate press shows 1.
TEST_F(DecorationScreen, TheFirstPressHidesTheLastItemAndKindsAreIndependent) {
    open(3, 2);
    EXPECT_EQ(shown("Choco", 3), std::vector<int>{2});
    tap(1);
    EXPECT_EQ(shown("Choco", 3), std::vector<int>{0});
    tap(3);
    tap(-1);
    tap(1);
    EXPECT_EQ(shown("Choco", 3), std::vector<int>{1});
    EXPECT_EQ(shown("Pipe", 3), std::vector<int>{0});
    EXPECT_EQ(shown("Cream", 4), std::vector<int>{0});
    EXPECT_EQ(any("Choco1").worldPosition(), world().obj("ChoclatePlace").worldPosition());
}

TEST_F(DecorationScreen, ANegativeCounterShowsAndHidesNothingButStillCountsUp) {
    open(2, 2);
    // Set after open(), because the script's start puts the counter back to 0.
    deco().chohcono = -1;  // chocolate 2 is on from the scene
    tap(1);
    EXPECT_EQ(shown("Choco", 3), std::vector<int>{2}) << "nothing shown, nothing hidden";
    EXPECT_EQ(deco().chohcono, 0);
    EXPECT_TRUE(any("PlayBtn").activeSelf()) << "the finish button comes with any press";
    tap(1);
    EXPECT_EQ(shown("Choco", 3), std::vector<int>{0}) << "then the cycle starts as usual";
    EXPECT_EQ(deco().chohcono, 1);
}

TEST_F(DecorationScreen, TheFinishButtonWaitsForTheFirstDecorationPress) {
    // Each kind of decoration gets its own new scene, so each must bring the finish button without
    // help from the others.
    for (float y : {3.0f, 1.0f, -1.0f}) {
        fresh();
        open(1, 3);
        world().seconds(2);
        EXPECT_FALSE(any("PlayBtn").activeSelf());
        tapFinish();  // nothing there to press yet
        // Longer than the 4 s finish delay: had the press been taken, the menu would have replaced
        // this scene by now.
        world().seconds(5);
        EXPECT_EQ(world().engine().activeSceneName(), "deco");
        tap(y);
        EXPECT_TRUE(any("PlayBtn").activeSelf());
    }
}

TEST_F(DecorationScreen, FinishShowsTheCelebrationWithTheEndSound) {
    open(2, 1);
    tap(1);
    world().seconds(1);
    EXPECT_FALSE(any("Party").activeSelf()) << "not before the finish";
    // Only the press, not tapFinish(), so that the checks see the frame of the press before a
    // release frame has run.
    world().pointerDownAt({6, -3});
    EXPECT_TRUE(any("Party").activeSelf()) << "in the frame of the press, with the end sound";
    EXPECT_EQ(soundsPlayed("end"), 1);
    world().pointerUp();
}

TEST_F(DecorationScreen, FinishPlaysTheEndSoundAndLoadsTheMenuFourSecondsAfterTheFirstPress) {
    open(4, 4);
    tap(3);
    world().pointerDownAt({6, -3});  // first finish press: this frame
    EXPECT_EQ(soundsPlayed("end"), 1);
    world().pointerUp();
    world().seconds(2);
    // This press falls in frame 123. If it started the delay anew, the menu would come in frame
    // 363 instead of 241; the loop's limit of 400 lets that wrong number show in the failure.
    tapFinish();  // a second press within the 4 s
    EXPECT_EQ(soundsPlayed("end"), 2) << "the end sound starts again from its beginning";
    EXPECT_TRUE(any("EndSound").audio()->isPlaying());
    // Frames run so far, the first press frame included: 1 + 1 + 120 + 2.
    int frames = 124;
    while (world().engine().activeSceneName() == "deco" && frames < 400) {
        world().step();
        ++frames;
    }
    EXPECT_EQ(frames, 1 + 240) << "the menu loads in the frame 4 s (240 frames) after the first press";
    // Runs to frame 421, past the moment a load left over from the second press would fall due,
    // and the menu must still be the active scene.
    world().seconds(3);
    EXPECT_EQ(world().engine().activeSceneName(), "01MainMenu");
}

}  // namespace
}  // namespace dk
