// SPDX-License-Identifier: GPL-3.0-or-later
// Taps, drags and keys as the engine sees them frame by frame.
#include <gtest/gtest.h>

#include "app/pointer_feed.h"

namespace dk {
namespace {

// Feeds raw pointer and key events to a PointerFeed and passes its state to Input once a frame. A
// frame is beginFrame(feed.state()) followed by consumed(), which lets the feed move on: a down
// and an up that arrive together are spread over two frames, and a key is gone after one.
TEST(PointerFeed, TapWithinOneFrameIsSeenAsDownThenUp) {
    PointerFeed feed;
    Input input;
    feed.down({100, 200});
    feed.up({102, 201});
    input.beginFrame(feed.state());
    feed.consumed();
    EXPECT_TRUE(input.pointerWentDown());
    // The down frame already reports the release point, (102, 201).
    EXPECT_EQ(input.pointerScreen(), (Vec2{102, 201}));
    input.beginFrame(feed.state());
    feed.consumed();
    EXPECT_TRUE(input.pointerWentUp());
}

TEST(PointerFeed, DragKeepsHoldingAcrossFramesAndKeysLastOneFrame) {
    PointerFeed feed;
    Input input;
    feed.down({10, 10});
    feed.key(keys::Back);
    input.beginFrame(feed.state());
    feed.consumed();
    EXPECT_TRUE(input.pointerWentDown());
    EXPECT_TRUE(input.backPressed());
    feed.move({50, 60});
    input.beginFrame(feed.state());
    feed.consumed();
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_FALSE(input.pointerWentDown());
    EXPECT_FALSE(input.backPressed());
    EXPECT_EQ(input.pointerScreen(), (Vec2{50, 60}));
    feed.up({-1, -1});  // focus lost: released where it was
    input.beginFrame(feed.state());
    EXPECT_TRUE(input.pointerWentUp());
    EXPECT_EQ(input.pointerScreen(), (Vec2{50, 60}));
}

}  // namespace
}  // namespace dk
