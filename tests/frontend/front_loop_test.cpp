// SPDX-License-Identifier: GPL-3.0-or-later
// The frame loop every front end shares: real time into fixed frames, and the pointer and back
// key going to the house-ad card, the grown-ups' gate or the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "app/front_loop.h"
#include "platform/testing/test_world.h"

namespace dk {
namespace {

// Times in these tests are seconds, mostly moved on by this one frame's length, so a pass one
// kStep after the last is expected to run a single game frame. Longer jumps stand for a stall, a
// hidden page or a wait on the card or gate.
constexpr double kStep = FrameClock::kStep;

// Each pass adds its dt to a running time and counts the frames the clock says are due. In the
// jitter case the passes sum to four steps less 0.2 ms (+1, -1, +1.2, -1.4), and the fourth must
// still run its frame, so the clock has to forgive a small shortfall.
TEST(FrameClock, RealTimeBecomesWholeFramesWithBoundedCatchUp) {
    struct Pass {
        double dt;
        bool paused;
    };
    // Passes within a case share one clock, so a later count shows what the earlier ones left
    // behind. Six steps at once give 4, and the next single step gives 1 rather than 3: the two
    // frames over the limit are gone, not postponed. After a step back of a second, one kStep
    // gives 1, so time is measured from the earlier reading.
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
        {"a long stall runs four frames, then the backlog is dropped", {{1.0, false}, {kStep, false}, {kStep, false}}, {4, 1, 1}},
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
            // The limit of four frames has to come from due() itself, as nothing here stops the
            // count. Each ran() pays for one frame, and without it due() would have no reason to
            // turn false.
            while (clock.due()) {
                clock.ran();
                ++n;
            }
            // Closes the pass before the next advance(), in the same order for paused passes,
            // which must have run no frames by now.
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
    int pass(double at, const std::vector<FrontEvent>& events = {}, bool hidden = false) {
        // Stored in the fixture so that next() steps on from here. A test may therefore jump with
        // pass(someTime) and carry on with next().
        now = at;
        // The order matters: beginPass() sets the time and the output size that the events are
        // judged by, handle() takes the events, and only then does startFrames() open the frames,
        // so a press in this pass is seen by this pass's first frame.
        loop.beginPass(now, kW, kH, hidden);
        for (const FrontEvent& e : events) loop.handle(e);
        loop.startFrames();
        int n = 0;
        while (loop.runFrame(world.engine())) ++n;
        loop.endPass();
        return n;
    }
    // The usual pass: exactly one frame later, so it runs one game frame unless the loop is
    // paused.
    int next(const std::vector<FrontEvent>& events = {}) { return pass(now + kStep, events); }
    // An ASSERT in a helper returns from the helper alone, so a test that calls this goes on after
    // a failure here, with the failure recorded.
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
    // Must stay below ads, gate and now: members are built in the order they are declared, and the
    // loop is built from all three.
    FrontLoop loop{ads, gate, now};
    Input& input() { return world.engine().input(); }
};

// Both edges arrive in one pass that runs one frame. If they reached the game together it could
// miss the tap, so the press is seen in that frame and the release in the next.
TEST_F(FrontLoopTest, TapBetweenTwoFramesReachesTheGameAsDownThenUp) {
    Vec2 p{300, 200};
    ASSERT_EQ(next({down(p), up(p)}), 1);
    EXPECT_TRUE(input().pointerWentDown());
    EXPECT_EQ(input().pointerScreen(), p);
    // No events go in here; the release seen below is the one held over from the pass before.
    ASSERT_EQ(next(), 1);
    EXPECT_TRUE(input().pointerWentUp());
    next({back()});
    EXPECT_TRUE(input().backPressed());
}

TEST_F(FrontLoopTest, HiddenPageOrCardPausesTheGameWithNoCatchUpAfter) {
    next();
    // Two seconds go by in a single hidden pass. The pass runs nothing, and the next one must not
    // treat those seconds as a backlog.
    EXPECT_EQ(pass(now + 2.0, {}, true), 0);
    EXPECT_TRUE(loop.paused());
    EXPECT_EQ(next(), 1);  // back on screen: one frame, not two seconds' worth

    showCard();
    int passes = 0;
    // Stays -1 if the card is still up after 1000 passes, so a card that fails to close fails the
    // check below instead of looping for ever.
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
    // The passes counted are those with the card up, so their number times the step is how long it
    // showed. Two steps of slack cover the passes at either end.
    EXPECT_NEAR(passes * kStep, HouseAds::kCardLength, 2 * kStep);
}

// A press and its release must both land on the button, and the button must be showing by then.
// The cases share one fixture, so each has to leave the card gone and the ads ready to show
// another.
TEST_F(FrontLoopTest, CardClosesOnlyOnAWholeTapOnItsShownCloseButton) {
    struct Case {
        const char* name;
        double wait;  ///< seconds after the card shows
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
        // Brings the card to the given age. The tap or key below goes in one step later, so the
        // kCloseAfter cases act just after the button is due and not on the very edge.
        pass(now + c.wait);
        // Read after the pass that moved the time on, so the tap aims at the layout the loop is
        // using.
        Vec2 onClose = centre(loop.layout().close);
        Vec2 off{5, 5};
        if (c.useBackKey) next({back()});
        else next({down(c.pressOnClose ? onClose : off), up(c.releaseOnClose ? onClose : off)});
        EXPECT_EQ(!ads.cardVisible(), c.closes) << c.name;
        // Holds for the cases that leave the card up as well: input that does nothing to the card
        // must still not leak to the game behind it.
        EXPECT_FALSE(input().backPressed()) << c.name << ": the game never sees it";
        EXPECT_FALSE(input().pointerWentDown()) << c.name;
        pass(now + HouseAds::kCardSpacing);  // the card's gone, and the next may show
        ASSERT_FALSE(ads.cardVisible());
    }
}

// Each letter of taps is one action, played in order through the loop as real events. The checks
// then ask whether the link's callback ran, whether the gate is still up and what is left typed.
TEST_F(FrontLoopTest, GatePadTypesTheAnswerAndOnlyTheRightOneLetsTheLinkThrough) {
    // Taps and keys by what they are: 'R' the right answer's digits, 'W' a wrong two-digit
    // answer, 'E' the erase key, 'O' a tap off the panel, 'S' a press on a key lifted off it,
    // 'G' a press between two keys (on the panel), 'K' the right answer on the keyboard,
    // 'B' the back key.
    struct Case {
        const char* name;
        std::string taps;
        bool passes, stillUp;
        std::string typedAfter;  ///< "1": the right answer's first digit
    } cases[] = {
        {"the right answer on the pad", "R", true, false, ""},
        {"the right answer on the keyboard", "K", true, false, ""},
        {"a wrong answer keeps the gate up for the pause", "W", false, true, ""},
        {"one digit typed and erased, then the right answer", "1ER", true, false, ""},
        {"a slip off a key types nothing", "S", false, true, ""},
        {"a press between keys types nothing", "G", false, true, ""},
        {"a tap off the panel closes the gate", "O", false, false, ""},
        {"the back key closes the gate", "B", false, false, ""},
        {"closing forgets what was typed", "1O", false, false, ""},
    };
    for (const Case& c : cases) {
        // Filled by the gate's callback, so it stays empty unless the link was let through.
        std::string opened;
        gate.ask("https://example.org/", [&opened](const std::string& a) { opened = a; });
        // One pass with the gate up before its keys are aimed at.
        next();
        const OverlayLayout& l = loop.layout();
        std::string right = std::to_string(gate.product());
        // Keeps the wrong answer at two digits: 99 + 1 would be 100, a third digit, so 99 uses 98
        // instead. Any other product, such as 42, gives the next number, 43.
        std::string wrong = std::to_string(gate.product() == 99 ? 98 : gate.product() + 1);
        // The keys array is indexed by digit, with kGateErase as the index of the erase key. Press
        // and release go into the same pass.
        auto tapKey = [&](int key) { next({down(centre(l.keys[key])), up(centre(l.keys[key]))}); };
        auto tapDigits = [&](const std::string& digits) {
            for (char d : digits) tapKey(d - '0');
        };
        for (char t : c.taps) {
            switch (t) {
                case 'R':
                    // Types only the digits still missing, going by what the gate holds now. In
                    // "1ER" the erase has emptied it, so both digits are typed.
                    tapDigits(right.substr(gate.typed().size()));
                    break;
                case 'W':
                    tapDigits(wrong);
                    break;
                case '1':
                    tapDigits(right.substr(0, 1));
                    break;
                case 'E':
                    tapKey(kGateErase);
                    break;
                case 'O':
                    next({down({2, 2}), up({2, 2})});
                    break;
                case 'S':
                    // The press lands on key 5 and the release two pixels above and left of its
                    // corner, just outside it.
                    next({down(centre(l.keys[5])), up({l.keys[5].x - 2, l.keys[5].y - 2})});
                    break;
                case 'G': {
                    // The middle of the gap between the two keys: with key 1 from 100 to 160 and
                    // key 2 starting at 180, x is 170. The point is on the panel, so it must
                    // neither type nor close the gate.
                    Vec2 between{(l.keys[1].x + l.keys[1].w + l.keys[2].x) / 2, centre(l.keys[1]).y};
                    next({down(between), up(between)});
                    break;
                }
                case 'K':
                    // One pass for each digit, sent as a key event carrying its character code.
                    for (char d : right) next({{FrontEvent::Key, {}, d}});
                    break;
                case 'B':
                    next({back()});
                    break;
            }
        }
        EXPECT_EQ(opened.empty(), !c.passes) << c.name;
        EXPECT_EQ(gate.visible(), c.stillUp) << c.name;
        // Empty in the wrong-answer case too: the two digits are cleared when they are judged,
        // ready for another try after the pause.
        EXPECT_EQ(gate.typed(), c.typedAfter) << c.name;
        EXPECT_FALSE(input().backPressed()) << c.name << ": the game never sees the gate's keys";
        EXPECT_FALSE(input().pointerWentDown()) << c.name;
        EXPECT_FALSE(loop.paused()) << c.name << ": the game runs behind the gate";
        // Closing is not enough to make the next case start fresh, since the pause after a wrong
        // answer outlives the gate; the pass that follows moves time beyond it.
        gate.close();
        pass(now + GrownUpGate::kPause + 1);  // past any pause, for the next case
    }
}

TEST_F(FrontLoopTest, AWrongAnswerShakesThePanelAndShutsThePadForTenSecondsEvenIfReopened) {
    gate.ask("https://example.org/", [](const std::string&) {});
    next();
    const double start = now;
    std::string wrong = std::to_string(gate.product() + 1);
    for (char d : wrong) next({{FrontEvent::Key, {}, d}});
    // The pass in which the last digit went in, which is when the pause and the shake begin. The
    // times below are counted from it, not from the opening of the gate.
    const double wrongAt = now;
    EXPECT_EQ(loop.overlay().gatePause, 10);
    pass(wrongAt + 0.04);  // a quarter of a swing
    EXPECT_GT(std::abs(loop.overlay().gateShake), 0.02f) << "the panel shakes";
    // Just past the end of the shake, where the offset must be exactly zero and not merely small,
    // so the panel rests in its place.
    pass(wrongAt + GrownUpGate::kShakeTime + 0.01);
    EXPECT_EQ(loop.overlay().gateShake, 0.0f) << "and comes to rest";
    // Closed and asked again: the pause still runs and the pad takes nothing.
    next({back()});
    gate.ask("https://example.org/", [](const std::string&) {});
    pass(wrongAt + 4.2);
    // The overlay shows whole seconds rounded up: 4.2 s into a pause of 10 leaves 5.8, shown as 6.
    EXPECT_EQ(loop.overlay().gatePause, 6);
    Rect one = loop.layout().keys[1];
    next({down(centre(one)), up(centre(one))});
    EXPECT_EQ(gate.typed(), "");
    // A key that takes nothing must not look pressed either.
    EXPECT_EQ(loop.overlay().gatePressed, -1);
    // Just past the end of the pause measured from the wrong answer. Had reopening the gate
    // restarted it, some seconds would still be left here.
    pass(wrongAt + GrownUpGate::kPause + 0.01);
    EXPECT_EQ(loop.overlay().gatePause, 0);
    next({down(centre(one)), up(centre(one))});
    EXPECT_EQ(gate.typed(), "1") << "the pad takes keys again " << now - start << " s after the gate opened";
}

TEST_F(FrontLoopTest, ARandomTapperPassesTheGateAtMostOneTimeInAHundred) {
    // A child who cannot read numbers taps about at random, at random moments, for a long
    // while: on the panel only (the worst case: every tap lands near the keys), or anywhere on
    // the screen (a tap off the panel closes the gate, and the child opens it again at once).
    // Seeded, so the figure is the same on every run.
    struct Case {
        const char* where;
        bool panelOnly;
    } cases[] = {{"on the panel", true}, {"anywhere on the screen", false}};
    for (const Case& c : cases) {
        std::mt19937 random(20240611);
        std::uniform_real_distribution<double> wait(0.2, 3.0);
        long passes = 0, attempts = 0, openings = 0, taps = 0;
        // Far-off starting values: the first wrong answer's gap comes out above 1e9, so it cannot
        // lower the minimum. Only gaps between two wrong answers count.
        double lastWrong = -1e9, shortestGap = 1e9;
        auto open = [&] {
            gate.ask("https://example.org/", [&passes](const std::string&) { ++passes; });
            ++openings;
        };
        open();
        double t = now;
        // Counts complete answers and not taps, since many taps hit no key, erase, close the gate
        // or fall within the pause.
        while (attempts < 50000) {
            t += wait(random);
            // No frames are started or run: the gate needs just the time and the events, which
            // keeps tens of thousands of answers quick.
            loop.beginPass(t, kW, kH, false);
            const Rect area = c.panelOnly ? loop.layout().gatePanel : Rect{0, 0, kW, kH};
            std::uniform_real_distribution<float> x(area.x, area.x + area.w), y(area.y, area.y + area.h);
            Vec2 at{x(random), y(random)};
            // The callback raises passes from inside handle(), so comparing before and after tells
            // whether this tap completed a right answer.
            long passedBefore = passes;
            loop.handle(down(at));
            loop.handle(up(at));
            ++taps;
            if (passes > passedBefore) ++attempts;
            // The whole pause is left only at the moment it starts. Taps are at least 0.2 s apart,
            // so by the next one some has run off and the same wrong answer is not counted twice.
            if (gate.pauseLeft(t) == GrownUpGate::kPause) {  // a wrong answer this very tap
                ++attempts;
                shortestGap = std::min(shortestGap, t - lastWrong);
                lastWrong = t;
            }
            // The gate goes down after a right answer or a tap off the panel. Reopening here means
            // every tap meets an open gate.
            if (!gate.visible()) open();
        }
        double rate = static_cast<double>(passes) / static_cast<double>(attempts);
        // One right pair of digits in a hundred; allow three standard deviations of chance.
        double slack = 3 * std::sqrt(0.01 * 0.99 / static_cast<double>(attempts));
        // With 50000 answers the slack is 3 x sqrt(0.0099 / 50000), about 0.0013, so the rate may
        // reach roughly 1.13 %.
        EXPECT_LE(rate, 0.01 + slack) << c.where;
        // A gap shorter than the pause would mean digits were taken while the pad was shut, giving
        // more guesses in the same time.
        EXPECT_GE(shortestGap, GrownUpGate::kPause) << c.where << ": a wrong answer came during the pause";
        std::printf("random tapper %s: %ld passes in %ld answers (%.2f %%), %ld openings, %ld taps over %.1f hours\n", c.where, passes,
                    attempts, 100 * rate, openings, taps, (t - now) / 3600);
        RecordProperty(c.panelOnly ? "passes_per_answer_on_panel" : "passes_per_answer_anywhere", std::to_string(rate));
        gate.close();
        // The loop above kept its own time in t, far ahead of now. The fixture catches up and
        // passes any pause, so the next case does not start in the past.
        now = t + GrownUpGate::kPause + 1;
        pass(now);
    }
}

// The game drag has no release of its own: the overlay comes up while the finger is down, and the
// game must be told to let go or it would go on dragging behind the gate.
TEST_F(FrontLoopTest, OverlayTakesThePointerFromAGameDragAndShowsThePressedKey) {
    next({down({400, 400})});
    ASSERT_TRUE(input().pointerHeld());
    gate.ask("https://example.org/", [](const std::string&) {});
    Vec2 key = centre(loop.layout().keys[7]);
    // Pressed and not released, so the key still shows as held when the overlay is read.
    next({down(key)});
    EXPECT_FALSE(input().pointerHeld()) << "the game's press is let go";
    EXPECT_EQ(loop.overlay().gatePressed, 7);
    EXPECT_TRUE(loop.overlay().gate);
    EXPECT_TRUE(loop.overlayUp());
}

TEST_F(FrontLoopTest, EventsAfterTheOverlayClosesInTheSamePassStayOutOfTheGame) {
    gate.ask("https://example.org/", [](const std::string&) {});
    next();
    // The first tap is off the panel and closes the gate. The back key and the press after it find
    // no overlay, yet they belong to a pass that began with one, so the game gets neither.
    next({down({2, 2}), up({2, 2}), back(), down({500, 500})});
    EXPECT_FALSE(gate.visible());
    EXPECT_FALSE(input().backPressed());
    EXPECT_FALSE(input().pointerHeld());
    // The same press one pass later does reach the game, so the block lasts no longer than the
    // pass.
    next({down({500, 500})});
    EXPECT_TRUE(input().pointerWentDown());
}

/// Drives a loop of its own through real time with key events at given moments.
struct Timed {
    double at;  ///< seconds after the start
    FrontEvent event;
};
// Steps a new loop one frame length at a time, feeds in each event once its moment has come, and
// tells whether the loop asked to leave by checkAt. The events must be in order of time, as the
// index only moves forward.
bool leavesBy(HouseAds& ads, GrownUpGate& gate, bool kiosk, const std::vector<Timed>& events, double checkAt) {
    double start = 1000;
    FrontLoop l(ads, gate, start);
    l.setKiosk(kiosk);
    size_t next = 0;
    for (double t = 0;; t += kStep) {
        // Makes the last pass fall exactly on checkAt instead of up to a step beyond it.
        if (t > checkAt) t = checkAt;
        l.beginPass(start + t, 1280, 720, false);
        // An event is handled in the first pass at or after its moment, so a hold may start up to
        // one step late. The cases keep about 0.1 s clear of the two-second mark for this reason.
        for (; next < events.size() && events[next].at <= t; ++next) l.handle(events[next].event);
        l.startFrames();
        l.endPass();
        // Stops at the first pass that asks to leave, so a later event cannot take the request
        // back.
        if (l.leaveAsked() || t >= checkAt) return l.leaveAsked();
    }
}

// The hold counts from the latest press. In the two cases pressed again at 1.6 s, 3.5 s is a hold
// of 1.9 s and does not leave, while 3.7 s is 2.1 s and does. Counted from the first press at 0,
// both would leave.
TEST_F(FrontLoopTest, CtrlAltQHeldTwoSecondsLeavesAndNothingShorterDoes) {
    constexpr int CA = FrontEvent::Ctrl | FrontEvent::Alt;
    constexpr int Q = LeaveChord::kKey;
    constexpr int kLeftCtrl = 0x400000E0;  // any code: the modifiers travel as bits
    auto qDown = [](int mods) { return FrontEvent{FrontEvent::Key, {}, Q, mods}; };
    // The modifier bits are those still down after the release, so letting go of Ctrl is sent with
    // Alt alone.
    auto keyUp = [](int key, int mods) { return FrontEvent{FrontEvent::KeyUp, {}, key, mods}; };
    struct Case {
        const char* what;
        bool kiosk;
        std::vector<Timed> events;
        double checkAt;
        bool leaves;
    } cases[] = {
        {"held 2 s leaves", true, {{0.5, qDown(CA)}}, 2.6, true},
        {"held 2 s leaves outside kiosk too", false, {{0.5, qDown(CA)}}, 2.6, true},
        {"held 1.9 s: not yet", true, {{0.5, qDown(CA)}}, 2.4, false},
        {"Q let go at 1.9 s", true, {{0.5, qDown(CA)}, {2.4, keyUp(Q, CA)}}, 5, false},
        {"Ctrl let go at 1 s", true, {{0.5, qDown(CA)}, {1.5, keyUp(kLeftCtrl, FrontEvent::Alt)}}, 5, false},
        {"Q with Ctrl only", true, {{0.5, qDown(FrontEvent::Ctrl)}}, 5, false},
        {"Q with Alt only", true, {{0.5, qDown(FrontEvent::Alt)}}, 5, false},
        {"a plain q", true, {{0.5, qDown(0)}}, 5, false},
        {"pressed again after an early release: timed from the new press, not yet",
         true,
         {{0.0, qDown(CA)}, {1.5, keyUp(Q, CA)}, {1.6, qDown(CA)}},
         3.5,
         false},
        {"pressed again after an early release: timed from the new press",
         true,
         {{0.0, qDown(CA)}, {1.5, keyUp(Q, CA)}, {1.6, qDown(CA)}},
         3.7,
         true},
        {"another key pressed beside the chord keeps the hold",
         true,
         {{0.5, qDown(CA)}, {1.0, FrontEvent{FrontEvent::Key, {}, 'a', CA}}},
         2.6,
         true},
        {"another key pressed without the modifiers ends it",
         true,
         {{0.5, qDown(CA)}, {1.0, FrontEvent{FrontEvent::Key, {}, 'a', 0}}},
         5,
         false},
    };
    for (const Case& c : cases) EXPECT_EQ(leavesBy(ads, gate, c.kiosk, c.events, c.checkAt), c.leaves) << c.what;
}

TEST_F(FrontLoopTest, TheWindowsCloseRequestLeavesExceptInKiosk) {
    for (bool kiosk : {false, true}) {
        // The close button and Alt+F4 both arrive as the window manager's close request.
        std::vector<Timed> closes = {{0.1, FrontEvent{FrontEvent::Close}}, {0.2, FrontEvent{FrontEvent::Close}}};
        EXPECT_EQ(leavesBy(ads, gate, kiosk, closes, 3), !kiosk) << "kiosk " << kiosk;
    }
    // In kiosk the game goes on running frames after a close request.
    loop.setKiosk(true);
    // Sent to the fixture's own loop, which has an engine behind it, so the next pass can show
    // that frames still run.
    next({FrontEvent{FrontEvent::Close}});
    EXPECT_FALSE(loop.leaveAsked());
    EXPECT_EQ(next(), 1);
}

TEST_F(FrontLoopTest, AKioskKeepsItsWindowWholeScreenAndShown) {
    const FrontEvent toggle{FrontEvent::ToggleFullscreen}, minimised{FrontEvent::Minimized};
    const struct Case {
        const char* what;
        bool kiosk;
        std::vector<FrontEvent> events;
        WindowAsk ask;
    } cases[] = {
        {"F11 switches outside a kiosk", false, {toggle}, WindowAsk::ToggleFullscreen},
        {"F11 does nothing in a kiosk", true, {toggle}, WindowAsk::None},
        {"a minimise stands outside a kiosk", false, {minimised}, WindowAsk::None},
        {"a minimise is undone in a kiosk", true, {minimised}, WindowAsk::Restore},
        {"in a kiosk F11 after a minimise still restores", true, {minimised, toggle}, WindowAsk::Restore},
        {"nothing asked", false, {}, WindowAsk::None},
    };
    // A new loop for each case, so neither the kiosk setting nor an untaken ask carries over.
    for (const Case& c : cases) {
        FrontLoop l(ads, gate, 0);
        l.setKiosk(c.kiosk);
        l.beginPass(0.1, 1280, 720, false);
        for (const FrontEvent& e : c.events) l.handle(e);
        EXPECT_EQ(l.takeWindowAsk(), c.ask) << c.what;
        // Taking the ask clears it; otherwise the window would be switched or restored again on
        // every pass.
        EXPECT_EQ(l.takeWindowAsk(), WindowAsk::None) << c.what << ": asked once";
        EXPECT_FALSE(l.leaveAsked()) << c.what;
    }
    for (bool configured : {false, true}) {
        FrontLoop l(ads, gate, 0);
        // Asked before setKiosk(), the answer follows the config; the same loop asked afterwards
        // must say true for both settings.
        EXPECT_EQ(l.fullscreenAtStart(configured), configured);
        l.setKiosk(true);
        EXPECT_TRUE(l.fullscreenAtStart(configured)) << "a kiosk is whole-screen whatever the config says";
    }
}

TEST_F(FrontLoopTest, TheLeaveChordsRingFillsWhileItIsHeldAndGoesWhenLetGo) {
    constexpr int CA = FrontEvent::Ctrl | FrontEvent::Alt;
    // These locals hide the fixture's down() and up() helpers within this test.
    const FrontEvent down{FrontEvent::Key, {}, LeaveChord::kKey, CA}, up{FrontEvent::KeyUp, {}, LeaveChord::kKey, CA};
    FrontLoop l(ads, gate, 0);
    l.setKiosk(true);
    l.beginPass(1.0, 1280, 720, false);
    EXPECT_EQ(l.overlay().leaveHeld, 0.f) << "nothing before the chord";
    EXPECT_FALSE(l.leaveHeld());
    l.handle(down);
    // The ring is the share of the two-second hold gone by since the press at 1.0: at 1.5 it is
    // 0.5 / 2 = 0.25, and at 2.9 it is 0.95, still short of leaving.
    const struct {
        double at;
        float held;
    } steps[] = {{1.0, 0.f}, {1.5, 0.25f}, {2.0, 0.5f}, {2.9, 0.95f}};
    for (const auto& s : steps) {
        l.beginPass(s.at, 1280, 720, false);
        EXPECT_NEAR(l.overlay().leaveHeld, s.held, 1e-4) << "at " << s.at;
        EXPECT_FALSE(l.leaveAsked());
    }
    EXPECT_TRUE(l.leaveHeld()) << "drawn every pass while held";
    // No new pass follows: the release itself must empty the ring, so no last frame is drawn with
    // it.
    l.handle(up);
    EXPECT_EQ(l.overlay().leaveHeld, 0.f) << "let go: the ring goes";
    EXPECT_FALSE(l.leaveHeld());
}

// A station's end panel takes the banner down on its way to the next scene; the game's view
// keeps its place rather than growing to the whole window until the main menu puts it back.
TEST_F(FrontLoopTest, TheViewKeepsItsPlaceWhenTheBannerGoesDown) {
    // The strip kept for the banner and the banner being drawn are separate things: in the third
    // case the strip stays at 90 pixels while the overlay no longer draws a banner.
    const struct Case {
        const char* what;
        HouseAds::Mode mode;
        bool shown, hiddenAfter;
        float strip;  ///< the bottom strip kept, in pixels of a 1280 x 720 output
    } cases[] = {
        {"no banner yet: the whole window", HouseAds::Mode::Show, false, false, 0},
        {"the banner up", HouseAds::Mode::Show, true, false, 90},
        {"the banner taken down: its place kept", HouseAds::Mode::Show, true, true, 90},
        {"ads off: never a strip", HouseAds::Mode::Off, true, true, 0},
    };
    for (const Case& c : cases) {
        // Its own ad service for each case, since whether a banner was ever shown is remembered
        // there or in the loop and would change the first case's answer.
        HouseAds a(c.mode, 0);
        FrontLoop l(a, gate, 0);
        if (c.shown) a.showBanner(BannerPosition::Bottom, BannerSize::Adaptive);
        if (c.hiddenAfter) a.hideBanner();
        l.beginPass(0.1, 1280, 720, false);
        ScreenInsets strip = l.bannerStrip(1280, 720);
        EXPECT_EQ(strip.top, 0.f) << c.what;
        // Half a pixel of room, as the strip is a float worked out for the output size.
        EXPECT_NEAR(strip.bottom, c.strip, 0.5f) << c.what;
        EXPECT_EQ(l.overlay().banner, c.shown && !c.hiddenAfter && c.mode == HouseAds::Mode::Show) << c.what << ": drawn only while up";
    }
}

}  // namespace
}  // namespace dk
