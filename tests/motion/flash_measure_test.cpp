// SPDX-License-Identifier: GPL-3.0-or-later
// Nothing in the game flashes: every scene of the build, played through its busiest moments
// (the finishes with their confetti, stars and sparkles, the reward panels, the shelf's
// showcase), is drawn frame by frame and measured, with and without reduced motion. And
// reduced motion changes only the look: a play run with it makes the same trace at the same
// frames.
//
// The pictures are drawn at 512x288, the game's 16:9 picture as a 1024x768 screen shows it
// (1024x576) at half its size. The area that may flash too often is a quarter of the central
// 10 degrees of sight, about 341x256 pixels at 1024x768: 21824 pixels here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/offscreen.h"
#include "platform/testing/flash_meter.h"
#include "play_run.h"
#include "shelf/drink_recipe.h"

namespace dk::motion_test {
namespace {

constexpr int kWidth = 512, kHeight = 288;
constexpr long kFlashArea = 341L * 256L * kWidth * kWidth / (1024L * 1024L);

std::string shelfOfDrinks() {
    return shelfText({{"juice", "orange", 1, {"straw1"}},
                      {"milkshake", "pineapple", 0, {}},
                      {"juice", "watermelon", 4, {"straw2", "cream3"}},
                      {"lemonade", "lemon", 0, {}}});
}

/// A child pressing the back key as fast as it can: the exit panel opens and closes.
std::string backKeyAgainAndAgain() {
    std::string play = "expect scene 01MainMenu\nwait 0.4\ntap PolicyAcceptButton\nwait 0.5\n";
    for (int i = 0; i < 16; ++i) play += "key back\nwait 0.1\n";
    return play + "expect scene 01MainMenu\n";
}

/// Between them, every scene of the build and what is busiest in it.
std::vector<PlayRun> plays() {
    return {
        {"main_menu", "review_play_main_menu.play", "", ""},
        {"exit_panel", "shell_exit_panel.play", "", ""},
        {"ad_break", "review_shell_ad_break_times.play", "", ""},
        {"back_key_pressed_again_and_again", "", backKeyAgainAndAgain(), ""},
        {"selection", "review_play_selection.play", "", ""},
        {"milkshake", "celebration_milkshake.play", "", ""},
        {"juice", "celebration_juice.play", "", ""},
        {"juice_taster", "taster_juice.play", "", ""},
        {"fun_corner", "fun_corner_tour.play", "", ""},
        {"fruit_board", "celebration_fruit_board.play", "", ""},
        {"mud_cleaning", "fun_mud_cleaning.play", "", ""},
        {"item_hunt", "fun_item_hunt.play", "", ""},
        {"fruit_slicing", "fun_fruit_slicing.play", "", ""},
        {"lemonade", "lemonade_lemon.play", "", ""},
        {"hot_chocolate", "hot_chocolate_classic.play", "", ""},
        {"bubble_tea", "bubble_tea_taro.play", "", ""},
        {"shelf", "",
         "start 13MyDrinks\nwait 1\ntap ShelfDrink\nwait 3\ntap ShowcaseDim\nwait 1\ntap ShelfDrink\nwait 2.5\ntap ShowcaseDim\nwait 1\n",
         shelfOfDrinks()},
    };
}

struct Case {
    PlayRun play;
    bool reduced;
};

std::vector<Case> cases() {
    std::vector<Case> out;
    for (const PlayRun& p : plays())
        for (bool reduced : {false, true}) out.push_back({p, reduced});
    return out;
}

class Flashes : public ::testing::TestWithParam<Case> {};

TEST_P(Flashes, NoAreaFlashesMoreThanThreeTimesASecond) {
    const Case& c = GetParam();
    FlashRule rule;
    rule.areaPixels = kFlashArea;
    FlashMeter meter(kWidth, kHeight, rule);
    std::string rgba, error;
    bool drawn = true;
    PlayResult run = runPlay(c.play, c.reduced, [&](Engine& engine) {
        if (!drawn) return;
        drawn = sdl::renderPixels(engine, assetsFolder(), kWidth, kHeight, rgba, &error);
        if (drawn) meter.addFrame(reinterpret_cast<const uint8_t*>(rgba.data()));
    });
    ASSERT_TRUE(drawn) << error;
    ASSERT_EQ(run.exitCode, 0) << run.failure;
    const FlashReport& r = meter.report();
    EXPECT_GT(r.frames, 30);
    EXPECT_TRUE(r.passes(rule)) << r.worstArea << " pixels flashed more than three times in the second up to frame " << r.worstFrame;
    // For the record: how close the game comes.
    std::printf(
        "%s%s: %ld frames; largest area past the limit %ld px (it may be %ld); most area-wide transitions of a pixel in a"
        " second %d (at most %d); most transitions of a pixel of any kind %d; most pixels turning at once %ld\n",
        c.play.name.c_str(), c.reduced ? " (reduced motion)" : "", r.frames, r.worstArea, kFlashArea - 1, r.mostFlashTransitions,
        2 * rule.maxFlashes, r.mostPixelTransitions, r.largestTurn);
    if (!c.reduced) return;
    // Reduced motion plays the same game: the same events at the same frames.
    PlayResult plain = runPlay(c.play, false, nullptr);
    ASSERT_EQ(plain.exitCode, 0) << plain.failure;
    ASSERT_EQ(plain.trace.size(), run.trace.size());
    for (size_t i = 0; i < plain.trace.size(); ++i) ASSERT_EQ(plain.trace[i], run.trace[i]) << "event " << i;
}

INSTANTIATE_TEST_SUITE_P(EveryScene, Flashes, ::testing::ValuesIn(cases()), [](const ::testing::TestParamInfo<Case>& p) {
    return p.param.play.name + (p.param.reduced ? "_reduced" : "_full");
});

}  // namespace
}  // namespace dk::motion_test
