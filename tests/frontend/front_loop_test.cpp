// The frame loop every front end shares: real time into fixed frames, and the pointer and back
// key going to the house-ad card, the grown-ups' gate or the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/front_loop.h"
#include "platform/testing/test_world.h"

namespace dk {
namespace {

constexpr double kStep = FrameClock::kStep;

TEST(FrameClock, RealTimeBecomesWholeFramesWithBoundedCatchUp) {
    struct Pass {
        double dt;
        bool paused;
    };
    struct Case {
        const char* name;
        std::vector<Pass> passes;
        std::vector<int> frames;  ///< frames each pass runs
    } cases[] = {
        {"a 60 Hz display with vsync jitter runs one frame a pass",
         {{kStep + 0.001, false}, {kStep - 0.001, false}, {kStep + 0.0012, false}, {kStep - 0.0014, false}},
         {1, 1, 1, 1}},
        {"a 30 Hz display runs two a pass", {{2 * kStep, false}, {2 * kStep, false}}, {2, 2}},
        {"a 120 Hz display runs one every other pass",
         {{kStep / 2, false}, {kStep / 2, false}, {kStep / 2, false}, {kStep / 2, false}},
         {0, 1, 0, 1}},
        {"a long stall runs four frames, then the backlog is dropped",
         {{1.0, false}, {kStep, false}, {kStep, false}},
         {4, 1, 1}},
        {"six frames behind: four now, the rest are dropped", {{6 * kStep, false}, {kStep, false}}, {4, 1}},
        {"three frames behind is caught up in one pass", {{3 * kStep, false}, {kStep, false}}, {3, 1}},
        {"no frames while paused and none owed for the pause afterwards",
         {{kStep, false}, {0.5, true}, {0.5, true}, {kStep, false}},
         {1, 0, 0, 1}},
        {"a clock that steps back owes nothing", {{-1.0, false}, {kStep, false}}, {0, 1}},
    };
    for (const Case& c : cases) {
        FrameClock clock(10.0);
        double now = 10.0;
        std::vector<int> got;
        for (const Pass& p : c.passes) {
            now += p.dt;
            clock.advance(now, p.paused);
            int n = 0;
            while (clock.due()) {
                clock.ran();
                ++n;
            }
            clock.endPass();
            got.push_back(n);
        }
        EXPECT_EQ(got, c.frames) << c.name;
    }
}

/// An engine on an empty scene, a card-showing house-ad service and a gate behind one loop.
class FrontLoopTest : public ::testing::Test {
protected:
    static constexpr int kW = 1280, kH = 720;
    void SetUp() override { world.loadSceneText("s", R"({"objects": []})"); }

    /// One pass at `now` with `events`; returns the frames it ran.
    int pass(double at, std::vector<FrontEvent> events = {}, bool hidden = false) {
        now = at;
        loop.beginPass(now, kW, kH, hidden);
        for (const FrontEvent& e : events) loop.handle(e);
        loop.startFrames();
        int n = 0;
        while (loop.runFrame(world.engine())) ++n;
        loop.endPass();
        return n;
    }
    int next(std::vector<FrontEvent> events = {}) { return pass(now + kStep, std::move(events)); }
    void showCard() {
        next();
        ads.showInterstitial();
        ASSERT_TRUE(ads.cardVisible());
    }
    static Vec2 centre(const Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }
    static FrontEvent down(Vec2 p) { return {FrontEvent::PointerDown, p}; }
    static FrontEvent up(Vec2 p) { return {FrontEvent::PointerUp, p}; }
    static FrontEvent back() { return {FrontEvent::Key, {}, keys::Back}; }

    TestWorld world;
    HouseAds ads{HouseAds::Mode::Show, 0};
    GrownUpGate gate{42};
    double now = HouseAds::kQuietStart + 10;  // late enough in the run for a card
    FrontLoop loop{ads, gate, now};
    Input& input() { return world.engine().input(); }
};

TEST_F(FrontLoopTest, TapBetweenTwoFramesReachesTheGameAsDownThenUp) {
    Vec2 p{300, 200};
    ASSERT_EQ(next({down(p), up(p)}), 1);
    EXPECT_TRUE(input().pointerWentDown());
    EXPECT_EQ(input().pointerScreen(), p);
    ASSERT_EQ(next(), 1);
    EXPECT_TRUE(input().pointerWentUp());
    next({back()});
    EXPECT_TRUE(input().backPressed());
}

TEST_F(FrontLoopTest, HiddenPageOrCardPausesTheGameWithNoCatchUpAfter) {
    next();
    EXPECT_EQ(pass(now + 2.0, {}, true), 0);
    EXPECT_TRUE(loop.paused());
    EXPECT_EQ(next(), 1);  // back on screen: one frame, not two seconds' worth

    showCard();
    int passes = 0;
    int ranWhenItClosed = -1;
    while (passes < 1000) {
        int n = next();
        if (!ads.cardVisible()) {
            ranWhenItClosed = n;
            break;
        }
        EXPECT_EQ(n, 0);
        EXPECT_TRUE(loop.paused());
        ++passes;
    }
    // The pass the card closes itself in runs the game again, with nothing owed for the card.
    EXPECT_EQ(ranWhenItClosed, 1);
    EXPECT_FALSE(loop.paused());
    EXPECT_NEAR(passes * kStep, HouseAds::kCardLength, 2 * kStep);
}

TEST_F(FrontLoopTest, CardClosesOnlyOnAWholeTapOnItsShownCloseButton) {
    struct Case {
        const char* name;
        double wait;   ///< seconds after the card shows
        bool pressOnClose, releaseOnClose, useBackKey;
        bool closes;
    } cases[] = {
        {"tap on the close button", HouseAds::kCloseAfter, true, true, false, true},
        {"tap before the button shows", HouseAds::kCloseAfter / 2, true, true, false, false},
        {"press on the button, lift off it", HouseAds::kCloseAfter, true, false, false, false},
        {"press off the button, lift on it", HouseAds::kCloseAfter, false, true, false, false},
        {"back key once the button shows", HouseAds::kCloseAfter, false, false, true, true},
        {"back key before it shows", 0.2, false, false, true, false},
    };
    for (const Case& c : cases) {
        showCard();
        pass(now + c.wait);
        Vec2 onClose = centre(loop.layout().close);
        Vec2 off{5, 5};
        if (c.useBackKey) next({back()});
        else next({down(c.pressOnClose ? onClose : off), up(c.releaseOnClose ? onClose : off)});
        EXPECT_EQ(!ads.cardVisible(), c.closes) << c.name;
        EXPECT_FALSE(input().backPressed()) << c.name << ": the game never sees it";
        EXPECT_FALSE(input().pointerWentDown()) << c.name;
        pass(now + HouseAds::kCardSpacing);  // the card's gone, and the next may show
        ASSERT_FALSE(ads.cardVisible());
    }
}

TEST_F(FrontLoopTest, GateLetsTheLinkThroughOnlyOnTheRightTile) {
    struct Case {
        const char* name;
        int pressTile, releaseTile;  ///< -1: the right one, -2: a wrong one, -3: off every tile
        bool useBackKey;
        bool passes;
    } cases[] = {
        {"tap on the right tile", -1, -1, false, true},
        {"tap on a wrong tile", -2, -2, false, false},
        {"press on the right tile, lift on a wrong one", -1, -2, false, false},
        {"press on a wrong tile, lift on the right one", -2, -1, false, false},
        {"tap beside the tiles", -3, -3, false, false},
        {"back key", 0, 0, true, false},
    };
    for (const Case& c : cases) {
        std::string opened;
        gate.ask("https://example.org/", [&opened](const std::string& a) { opened = a; });
        next();
        int right = 0, wrong = 0;
        for (int i = 0; i < 4; ++i) (gate.tile(i) == gate.a() + gate.b() ? right : wrong) = i;
        auto at = [&](int which) {
            return which == -3 ? Vec2{2, 2} : centre(loop.layout().tiles[which == -1 ? right : wrong]);
        };
        if (c.useBackKey) next({back()});
        else next({down(at(c.pressTile)), up(at(c.releaseTile))});
        EXPECT_FALSE(gate.visible()) << c.name << ": any answer closes the gate";
        EXPECT_EQ(opened.empty(), !c.passes) << c.name;
        EXPECT_FALSE(input().backPressed()) << c.name;
        EXPECT_FALSE(loop.paused()) << c.name << ": the game runs behind the gate";
    }
}

TEST_F(FrontLoopTest, OverlayTakesThePointerFromAGameDragAndShowsThePressedTile) {
    next({down({400, 400})});
    ASSERT_TRUE(input().pointerHeld());
    gate.ask("https://example.org/", [](const std::string&) {});
    Vec2 tile = centre(loop.layout().tiles[2]);
    next({down(tile)});
    EXPECT_FALSE(input().pointerHeld()) << "the game's press is let go";
    EXPECT_EQ(loop.overlay().gatePressed, 2);
    EXPECT_TRUE(loop.overlay().gate);
    EXPECT_TRUE(loop.overlayUp());
}

TEST_F(FrontLoopTest, EventsAfterTheOverlayClosesInTheSamePassStayOutOfTheGame) {
    gate.ask("https://example.org/", [](const std::string&) {});
    next();
    next({down({2, 2}), up({2, 2}), back(), down({500, 500})});
    EXPECT_FALSE(gate.visible());
    EXPECT_FALSE(input().backPressed());
    EXPECT_FALSE(input().pointerHeld());
    next({down({500, 500})});
    EXPECT_TRUE(input().pointerWentDown());
}

}  // namespace
}  // namespace dk
