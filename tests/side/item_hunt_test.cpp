// SPDX-License-Identifier: GPL-3.0-or-later
// The item hunt: a find marks, hides and counts its element; sixteen finds complete the hunt.
#include <gtest/gtest.h>

#include "levels/fun_test_support.h"
#include "side/on_down.h"

namespace dk {
namespace {

// Builds a hunt scene of any number of elements and plays it by tapping them, checking the
// markers, the shown count, the sounds and the completion. Every element carries its own on_down
// script, but all refer to the same ring, tick, text and completion objects, so the markers move
// to the latest find. The count is the static on_down::value, shared by all elements and back at
// zero after a load.
std::string hunt(int elements) {
    std::string objects = std::string(kSoundManagerObject) + R"(,
      {"id": "ring", "name": "Ring", "active": false, "ui": {"size": [1.4, 1.4], "image": {"sprite": "fun/marker_ring.svg"}}},
      {"id": "tick", "name": "Tick", "active": false, "ui": {"size": [0.8, 0.8], "image": {"sprite": "fun/marker_tick.svg"}}},
      {"id": "count", "name": "Count", "ui": {"size": [2, 1], "text": {"text": "0"}}},
      {"id": "comp", "name": "Trophy", "active": false},
      {"id": "mazy", "name": "Buddy", "active": false},
      {"id": "next", "name": "NextButton", "active": false})";
    for (int i = 0; i < elements; ++i) {
        // Each element begins with a comma because it continues the list above. They stand one
        // unit apart from x = -7, so three are at -7, -6 and -5, and at 0.9 wide they do not
        // overlap.
        objects += R"(, {"name": "Item)" + std::to_string(i) + R"(", "position": [)" + std::to_string(-7 + i) +
                   R"(, 2, 0], "ui": {"size": [0.9, 0.9], "image": {"sprite": "fun/item_cup.svg"}},
          "scripts": [{"class": "on_down", "fields": {"items": [{"ref": "ring"}, {"ref": "tick"}], "count": {"ref": "count"},
            "nextbtn": {"ref": "next"}, "comp": {"ref": "comp"}, "mazy": {"ref": "mazy"}}}]})";
    }
    return R"({"objects": [)" + objects + "]}";
}

struct Hunt : ::testing::Test {
    void SetUp() override {
        w.loadSceneText("hunt", hunt(3));
        w.step();
    }
    // The element is found by name and not by its image, so a hidden one can be pressed too.
    void tap(int item) {
        Vec3 p = w.engine().allObjects()[0]->worldPosition();
        for (SceneObject* o : w.engine().allObjects())
            if (o->name() == "Item" + std::to_string(item)) p = o->worldPosition();
        w.pointerDownAt(p.xy());
        w.pointerUp();
    }
    std::string shown() { return w.obj("Count").uiText()->text; }
    // The sound list covers the whole test so far, so a repeated completion sound would show up as
    // a 2.
    int played(int32_t effect) {
        std::vector<int32_t> s = w.sounds();
        return static_cast<int>(std::count(s.begin(), s.end(), effect));
    }
    FunWorld w;
};

TEST_F(Hunt, AFindMarksHidesCountsAndSounds) {
    tap(1);
    EXPECT_EQ(shown(), "1");
    EXPECT_TRUE(w.obj("Ring").activeSelf());
    EXPECT_NEAR(w.obj("Ring").worldPosition().x, -6, 1e-4);
    EXPECT_NEAR(w.obj("Tick").worldPosition().x, -7, 1e-4);  // one unit to the left
    EXPECT_NEAR(w.obj("Tick").worldPosition().y, 2, 1e-4);
    EXPECT_FALSE(w.obj("Item1").uiImage()->enabled);
    EXPECT_EQ(w.sounds(), (std::vector<int32_t>{1}));
}

TEST_F(Hunt, AHiddenElementIgnoresPressesUntilItComesBackAfterTwoSeconds) {
    tap(1);
    w.seconds(1);
    tap(1);
    EXPECT_EQ(shown(), "1");
    // With the second before, this makes the two seconds after which the element is back.
    w.seconds(1);
    EXPECT_TRUE(w.obj("Item1").uiImage()->enabled);
    tap(1);
    EXPECT_EQ(shown(), "2");  // the same element counts again
}

TEST_F(Hunt, SixteenFindsCompleteTheHuntWithOneCompletionSound) {
    for (int i = 0; i < 16; ++i) {
        tap(i % 3);
        if (i < 15) { EXPECT_EQ(w.engine().find("Trophy"), nullptr) << i; }
        // All three elements are hidden after every third tap; without the wait the next round of
        // presses would be ignored and the count would fall short of 16.
        if (i % 3 == 2) w.seconds(2);
    }
    EXPECT_EQ(shown(), "16");
    w.step();
    EXPECT_TRUE(w.obj("Trophy").activeSelf());
    EXPECT_TRUE(w.obj("Buddy").activeSelf());
    // The sixteenth tap (i = 15, 15 % 3 = 0) hid element 0, so it needs time to come back before
    // it is tapped again.
    w.seconds(3);
    tap(0);  // finds after the completion still count and mark
    w.step(5);
    EXPECT_EQ(shown(), "17");
    EXPECT_EQ(played(2), 1);
    EXPECT_EQ(played(1), 17);
    EXPECT_EQ(w.engine().find("NextButton"), nullptr);  // only `next` shows it
    w.obj("Item0").script<on_down>()->next();
    EXPECT_TRUE(w.obj("NextButton").activeSelf());
}

TEST_F(Hunt, TheCountStartsAtZeroWithEachLoad) {
    tap(0);
    // Loads the same scene by the name it was registered under in SetUp; a static count that
    // survived this would show 2 after the next tap.
    w.load("hunt");
    w.step();
    EXPECT_EQ(on_down::value, 0);
    tap(0);
    EXPECT_EQ(shown(), "1");
}

}  // namespace
}  // namespace dk
