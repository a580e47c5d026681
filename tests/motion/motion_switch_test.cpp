// SPDX-License-Identifier: GPL-3.0-or-later
// Where reduced motion is switched on: the command line, the page's address, the browser's
// preference (followed as it changes, unless the address asked), a grown-up's choice.
#include <gtest/gtest.h>

#include "app/motion_choice.h"
#include "app/options.h"
#include "app/page_game.h"
#include "app/page_query.h"
#include "shell/game_manager.h"

namespace dk {
namespace {

TEST(MotionSwitch, CommandLineAndAddressAskForIt) {
    Options o;
    // An assertion, because the flag read next means nothing if parsing failed.
    ASSERT_TRUE(parseOptions({"--headless", "--reduced-motion"}, o, nullptr));
    EXPECT_TRUE(o.reducedMotion);
    Options plain;
    ASSERT_TRUE(parseOptions({"--headless"}, plain, nullptr));
    EXPECT_FALSE(plain.reducedMotion);
    std::string error;
    // The switch takes no value, so one written with "=yes" is refused instead of being read as
    // on.
    EXPECT_FALSE(parseOptions({"--reduced-motion=yes"}, o, &error));

    struct Case {
        const char* query;
        bool reduced;
        bool problem;
    };
    // "full" is a known value and an absent one is no mistake, so neither reports a problem. An
    // unknown value such as "slow" is reported and leaves reduced motion off.
    for (const Case& c : {Case{"?motion=reduced", true, false}, Case{"?kiosk=1&motion=reduced", true, false},
                          Case{"?motion=full", false, false}, Case{"", false, false}, Case{"?motion=slow", false, true}}) {
        std::string problems;
        EXPECT_EQ(parsePageQuery(c.query, &problems).reducedMotion, c.reduced) << c.query;
        EXPECT_EQ(!problems.empty(), c.problem) << c.query << ": " << problems;
    }
}

TEST(MotionSwitch, ThePageFollowsTheBrowserUnlessTheAddressAsked) {
    struct Case {
        const char* query;
        bool browser;
        bool reduced;
        bool afterTheBrowserChanges;
    };
    // With no request in the address the engine takes the browser's value, then its opposite after
    // the flip below: false to true, and true to false. With "?motion=reduced" the game starts
    // reduced although the browser says false.
    for (const Case& c : {Case{"", false, false, true}, Case{"", true, true, false}, Case{"?motion=reduced", false, true, true}}) {
        GameManager::resetForTests();
        // The services hold a pointer to this storage, so it is declared before the game and is
        // destroyed after it.
        MemoryTextStorage storage;
        PageServices s;
        s.storage = &storage;
        s.assetsDir = DK_SOURCE_DIR "/assets";
        s.prefersReducedMotion = c.browser;
        PageGame game(parsePageQuery(c.query, nullptr), s, 10);
        EXPECT_EQ(game.engine().reducedMotion(), c.reduced) << c.query << " " << c.browser;
        game.setBrowserPrefersReducedMotion(!c.browser);
        EXPECT_EQ(game.engine().reducedMotion(), c.afterTheBrowserChanges) << "after a change: " << c.query;
    }
}

TEST(MotionSwitch, AGrownUpsChoiceDecidesAndAutoFollowsTheSystem) {
    EXPECT_EQ(motionChoiceFromText("auto"), MotionChoice::Auto);
    EXPECT_EQ(motionChoiceFromText("on"), MotionChoice::On);
    EXPECT_EQ(motionChoiceFromText("off"), MotionChoice::Off);
    // The match is exact: a capital letter or an empty text gives no choice at all, not Auto.
    EXPECT_EQ(motionChoiceFromText("On"), std::nullopt);
    EXPECT_EQ(motionChoiceFromText(""), std::nullopt);
    // Text written for a choice must read back as the same choice, so a stored setting keeps its
    // meaning.
    for (MotionChoice c : {MotionChoice::Auto, MotionChoice::On, MotionChoice::Off})
        EXPECT_EQ(motionChoiceFromText(motionChoiceText(c)), c);
    // The second argument is the system's preference. Auto hands it through; On and Off are each
    // tried against the opposite preference, so the right answer can only come from the choice.
    EXPECT_TRUE(reducedMotionFor(MotionChoice::Auto, true));
    EXPECT_FALSE(reducedMotionFor(MotionChoice::Auto, false));
    EXPECT_TRUE(reducedMotionFor(MotionChoice::On, false));
    EXPECT_FALSE(reducedMotionFor(MotionChoice::Off, true));
}

}  // namespace
}  // namespace dk
