// SPDX-License-Identifier: GPL-3.0-or-later
// A scoop told by the way its tip goes: where a way first meets an area, and filling in the
// source and emptying in the target whatever the way's speed.
#include <gtest/gtest.h>

#include "platform/gesture/scoop_track.h"

namespace dk {
namespace {

const ScoopArea kPot{{-3, 0}, {1, 1}};
const ScoopArea kCup{{3, 0}, {1, 1}};

TEST(ScoopTrack, AWayMeetsAnAreaWhereItFirstCrossesIntoIt) {
    struct Case {
        const char* what;
        Vec2 from, to;
        float expected;  // negative: never
    } cases[] = {
        {"straight across, entering a third of the way", {-6, 0}, {0, 0}, 1.0f / 3.0f},
        {"starting inside", {-3, 0.5f}, {6, 0.5f}, 0},
        {"ending inside", {-3, 4}, {-3, 0}, 0.75f},
        {"diagonally through a corner", {-5, -1.5f}, {-1, 2.5f}, 0.25f},
        {"passing above", {-6, 1.5f}, {0, 1.5f}, -1},
        {"alongside, never across", {-1.5f, -3}, {-1.5f, 3}, -1},
        {"a way of no length inside", {-3, 0}, {-3, 0}, 0},
        {"a way of no length outside", {0, 0}, {0, 0}, -1},
        {"stopping short", {-8, 0}, {-4.5f, 0}, -1},
    };
    for (const Case& c : cases) EXPECT_NEAR(firstTouch(c.from, c.to, kPot), c.expected, 1e-5f) << c.what;
    EXPECT_LT(firstTouch({-3, 0}, {-3, 0}, ScoopArea{{-3, 0}, {-1, -1}}), 0) << "an area nothing enters";
}

TEST(ScoopTrack, FillsInTheSourceAndEmptiesInTheTargetAtAnySpeed) {
    using Event = ScoopTrack::Event;
    // The same trip from above the pot, down through it and out below, up and over, down
    // through the cup, in ways of 1, 3 and 40 pieces: the scoop fills once and empties once,
    // whatever the pieces (in one piece no end of a way lies inside either).
    const Vec2 trip[] = {{-3, 3}, {-3, -3}, {-3, 3}, {3, 3}, {3, -3}};
    for (int pieces : {1, 3, 40}) {
        ScoopTrack t;
        int fills = 0, empties = 0;
        Vec2 at = trip[0];
        for (size_t leg = 1; leg < std::size(trip); ++leg)
            for (int i = 1; i <= pieces; ++i) {
                Vec2 next = trip[leg - 1] + (trip[leg] - trip[leg - 1]) * (static_cast<float>(i) / static_cast<float>(pieces));
                Event e = t.feed(at, next, kPot, kCup);
                fills += e == Event::Filled;
                empties += e == Event::Emptied;
                at = next;
            }
        EXPECT_EQ(fills, 1) << pieces;
        EXPECT_EQ(empties, 1) << pieces;
        EXPECT_EQ(t.emptied(), 1) << pieces;
        EXPECT_FALSE(t.full()) << pieces;
    }
}

TEST(ScoopTrack, AFullScoopIgnoresTheSourceAndAnEmptyOneTheTarget) {
    using Event = ScoopTrack::Event;
    ScoopTrack t;
    EXPECT_EQ(t.feed({3, 3}, {3, 0}, kPot, kCup), Event::None) << "empty, through the cup";
    EXPECT_EQ(t.feed({-3, 3}, {-3, 0}, kPot, kCup), Event::Filled);
    EXPECT_EQ(t.feed({-3, 0}, {-3, -0.5f}, kPot, kCup), Event::None) << "full, still in the pot";
    EXPECT_EQ(t.feed({-3, 3}, {-3, 0}, kPot, kCup), Event::None) << "full, back into the pot";
    EXPECT_TRUE(t.full());
    EXPECT_EQ(t.feed({3, 3}, {3, 0}, kPot, kCup), Event::Emptied);
    EXPECT_EQ(t.feed({3, 0}, {3, -0.5f}, kPot, kCup), Event::None) << "empty, still in the cup";
    EXPECT_EQ(t.emptied(), 1);
}

TEST(ScoopTrack, OneSweepFromThePotOnIntoTheCupFillsAndEmpties) {
    using Event = ScoopTrack::Event;
    ScoopTrack t;
    EXPECT_EQ(t.feed({-6, 0}, {6, 0}, kPot, kCup), Event::FilledAndEmptied);
    EXPECT_EQ(t.emptied(), 1);
    // The other way round the cup comes first: the scoop is still empty there.
    EXPECT_EQ(t.feed({6, 0}, {-6, 0}, kPot, kCup), Event::Filled);
    EXPECT_TRUE(t.full());
}

TEST(ScoopTrack, StepsWithoutAMovementFillAndEmptyInTurn) {
    using Event = ScoopTrack::Event;
    ScoopTrack t;
    EXPECT_EQ(t.stepOnce(), Event::Filled);
    EXPECT_EQ(t.stepOnce(), Event::Emptied);
    EXPECT_EQ(t.stepOnce(), Event::Filled);
    EXPECT_EQ(t.emptied(), 1);
    EXPECT_TRUE(t.full());
}

}  // namespace
}  // namespace dk
