// SPDX-License-Identifier: GPL-3.0-or-later
// The geometry under the gestures: angles summed round a centre, strokes counted by turning
// back, a knob between its limits, a place on a path that cannot be jumped ahead, a slot and a
// leash. Slow and quick movements must count the same; only where the finger goes matters.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/gesture/angle_tracker.h"
#include "platform/gesture/knob_dial.h"
#include "platform/gesture/leash.h"
#include "platform/gesture/path_track.h"
#include "platform/gesture/segment_track.h"
#include "platform/gesture/stroke_counter.h"

namespace dk {
namespace {

Vec2 onCircle(Vec2 centre, float r, float degrees) {
    float a = degToRad(degrees);
    return centre + Vec2{std::cos(a), std::sin(a)} * r;
}

// ---------------------------------------------------------------- angles
TEST(WrapDegrees, BringsAnyAngleIntoTheHalfOpenTurn) {
    const std::pair<float, float> cases[] = {{0, 0},     {180, 180}, {-180, 180}, {190, -170}, {-190, 170},
                                             {540, 180}, {720, 0},   {359, -1},   {-359, 1},   {1e4f, 280 - 360}};
    for (auto [in, out] : cases) EXPECT_NEAR(wrapDegrees(in), out, 1e-3f) << in;
}

TEST(AngleTracker, WholeTurnsEitherWayAddUpWhateverTheSpeed) {
    struct Case {
        float turns;  // signed: counter-clockwise positive
        int stepsPerTurn;
    };
    const Case cases[] = {{1, 360}, {-1, 360}, {2, 8}, {-2, 8}, {3, 3}, {-3, 3}, {0.25f, 1000}};
    const Vec2 centre{2, -1};
    for (auto c : cases) {
        AngleTracker t;
        t.begin(centre, onCircle(centre, 1.5f, 30));
        int n = static_cast<int>(std::lround(std::abs(c.turns) * static_cast<float>(c.stepsPerTurn)));
        float per = (c.turns > 0 ? 360.0f : -360.0f) / static_cast<float>(c.stepsPerTurn);
        for (int i = 1; i <= n; ++i) t.feed(onCircle(centre, 1.5f, 30 + per * static_cast<float>(i)));
        EXPECT_NEAR(t.total(), c.turns * 360, 0.05f) << c.turns << " turns in steps of " << per;
    }
}

TEST(AngleTracker, CrossingTheBackOfTheCircleIsASmallStepNotAWholeTurn) {
    AngleTracker t;
    t.begin({}, onCircle({}, 1, 170));
    EXPECT_NEAR(t.feed(onCircle({}, 1, -170)), 20, 1e-3f);  // through 180, where atan2 jumps
    EXPECT_NEAR(t.feed(onCircle({}, 1, 175)), -15, 1e-3f);  // and back
    EXPECT_NEAR(t.total(), 5, 1e-3f);
}

TEST(AngleTracker, AFingerOnTheCentreGivesNoAngleAndTheLastOneIsKept) {
    AngleTracker t;
    t.begin({}, {0.01f, 0});  // pressed on the centre: nothing to measure from yet
    EXPECT_FALSE(t.hasAngle());
    EXPECT_EQ(t.feed({1, 0}), 0);  // the first angle only sets where it starts
    EXPECT_NEAR(t.feed({0, 1}), 90, 1e-3f);
    EXPECT_EQ(t.feed({0, 0.05f}), 0);
    EXPECT_NEAR(t.feed({-1, 0}), 90, 1e-3f);
    EXPECT_NEAR(t.total(), 180, 1e-3f);
}

// ---------------------------------------------------------------- strokes
TEST(StrokeCounter, CountsTurnsBackAfterAtLeastMinStroke) {
    struct Case {
        const char* what;
        std::vector<float> path;
        int strokes;
    };
    const Case cases[] = {
        {"there and back twice", {0, 1, 0, 1, 0}, 3},  // the last way back has not turned yet
        {"exactly minStroke each way", {0, 0.5f, 0, 0.5f}, 2},
        {"jitter below minStroke", {0, 0.3f, 0, 0.3f, 0, 0.4f, 0.1f, 0.4f}, 0},
        {"wobbles at the far end do not turn it", {0, 1, 0.8f, 1, 0.75f, 1.2f, 0}, 1},
        {"a short way back is no stroke", {0, 1, 0.6f, 1.5f}, 0},
        {"starting off the other way", {0, -0.3f, 1, 0}, 1},
        {"a long way out counts once", {0, 5, 0}, 1},
    };
    for (auto& c : cases) {
        StrokeCounter s(0.5f);
        s.restart(c.path.front());
        for (float x : c.path) s.feed(x);
        EXPECT_EQ(s.strokes(), c.strokes) << c.what;
    }
}

TEST(StrokeCounter, ASlowHandCountsAsManyStrokesAsAQuickOne) {
    for (int framesPerStroke : {1, 2, 10, 240}) {
        StrokeCounter s(0.5f);
        s.restart(0.0f);
        float x = 0;
        for (int stroke = 0; stroke < 6; ++stroke) {
            float to = stroke % 2 == 0 ? 1.0f : -1.0f;
            float from = x;
            for (int f = 1; f <= framesPerStroke; ++f) {
                x = from + (to - from) * static_cast<float>(f) / static_cast<float>(framesPerStroke);
                s.feed(x);
            }
        }
        EXPECT_EQ(s.strokes(), 5) << framesPerStroke << " frames a stroke";
        EXPECT_NEAR(s.travelled(), 1 + 2 * 5, 1e-3f) << framesPerStroke;  // 0->1, five legs of 2 (the last one still going)
    }
}

TEST(StrokeCounter, InThePlaneTheFarthestPointIsWhereAStrokeTurns) {
    StrokeCounter line(0.5f), plane(0.5f);
    const Vec2 diagonal = Vec2{1, 1}.normalized();
    const float along[] = {0, 0.8f, 0.1f, 0.9f, 0.85f, 0.2f};
    for (float a : along) {
        line.feed(a);
        plane.feed(diagonal * a);
    }
    EXPECT_EQ(plane.strokes(), line.strokes());
    EXPECT_EQ(plane.strokes(), 3);
}

TEST(StrokeCounter, ARestartBeginsAFreshStrokeAndKeepsTheCount) {
    StrokeCounter s(0.5f);
    s.restart(0.0f);
    for (float x : {1.0f, 0.0f}) s.feed(x);
    ASSERT_EQ(s.strokes(), 1);
    s.restart(0.0f);  // put back home: the jump is not a stroke
    s.feed(0.2f);
    EXPECT_EQ(s.strokes(), 1);
    s.addStroke();
    EXPECT_EQ(s.strokes(), 2);
}

// ---------------------------------------------------------------- knob
TEST(KnobDial, HeldAtItsLimitsAndBackAtOnce) {
    KnobDial k(0, -180, 3);  // clockwise, detents every 60 degrees
    struct Step {
        float turn;
        float angle;
        int32_t detent;
    };
    const Step steps[] = {
        {+40, 0, 0},      // the wrong way: held at the minimum
        {-25, -25, 0},    // nearest detent still the first
        {-10, -35, 1},    // past half way to the next
        {-400, -180, 3},  // far past the maximum: held there
        {+25, -155, 3},   // back at once, no overshoot to unwind
        {+31, -124, 2},   //
        {+1000, 0, 0},    //
    };
    for (auto s : steps) {
        k.turn(s.turn);
        EXPECT_NEAR(k.angle(), s.angle, 1e-4f) << s.turn;
        EXPECT_EQ(k.detent(), s.detent) << s.turn;
    }
}

TEST(KnobDial, EitherOrderOfLimitsNoRangeAndStepsWithoutAFinger) {
    KnobDial up(-90, 90, 2);
    up.setAngle(100);
    EXPECT_EQ(up.angle(), 90);
    EXPECT_EQ(up.fraction(), 1);
    EXPECT_EQ(up.detentAngle(1), 0);

    KnobDial none(30, 30, 4);
    none.turn(50);
    EXPECT_FALSE(none.hasRange());
    EXPECT_EQ(none.angle(), 30);
    EXPECT_EQ(none.fraction(), 0);  // no division by a zero range
    EXPECT_EQ(none.detent(), 0);

    KnobDial k(0, -180, 0);  // no detents asked for: one, at the maximum
    EXPECT_EQ(k.steps(), 1);
    KnobDial s(0, -180, 3);
    const float seen[] = {-60, -120, -180, -180};
    for (float a : seen) {
        s.stepOnce();
        EXPECT_NEAR(s.angle(), a, 1e-4f);
    }
}

// ---------------------------------------------------------------- path
TEST(PathTrack, LengthAndPointsAlongAnLShape) {
    PathTrack p;
    p.setPath({{0, 0}, {3, 0}, {3, 4}}, 0);
    EXPECT_FLOAT_EQ(p.length(), 7);
    const std::pair<float, Vec2> cases[] = {{-1, {0, 0}}, {0, {0, 0}}, {1.5f, {1.5f, 0}}, {3, {3, 0}}, {5, {3, 2}}, {9, {3, 4}}};
    for (auto [d, at] : cases) {
        EXPECT_NEAR(p.pointAt(d).x, at.x, 1e-5f) << d;
        EXPECT_NEAR(p.pointAt(d).y, at.y, 1e-5f) << d;
    }
}

TEST(PathTrack, AFingerJumpedToTheEndCannotSkipTheWay) {
    // A U: the end lies right beside the start, one unit across the gap.
    PathTrack u;
    u.setPath({{0, 0}, {0, -2}, {1, -2}, {1, 0}}, 0);
    for (int frame = 0; frame < 100; ++frame) u.follow({1, 0}, 0.3f);
    EXPECT_LT(u.furthest(), 0.01f);  // held at the end for long: the place has not moved
    EXPECT_FALSE(u.done());

    // A straight line: the place is pulled on, but never more than a step a frame.
    PathTrack line;
    line.setPath({{0, 0}, {3, 0}}, 0);
    line.follow({3, 0}, 0.3f);
    EXPECT_NEAR(line.position(), 0.3f, 1e-5f);
    for (int frame = 0; frame < 10; ++frame) line.follow({3, 0}, 0.3f);
    EXPECT_TRUE(line.done());
}

TEST(PathTrack, SlowAndQuickFingersEndAtTheSamePlace) {
    for (int frames : {1, 3, 30, 600}) {
        PathTrack p;
        p.setPath({{0, 0}, {3, 0}, {3, 3}}, 0);
        // The finger goes along the path a little to its side, then stays at the end.
        for (int f = 1; f <= frames; ++f) {
            float d = 6.0f * static_cast<float>(f) / static_cast<float>(frames);
            p.follow(p.pointAt(d) + Vec2{0.2f, -0.2f}, 0.25f);
        }
        for (int f = 0; f < 30 && !p.done(); ++f) p.follow({3.2f, 3}, 0.25f);
        EXPECT_TRUE(p.done()) << frames << " frames";
        EXPECT_FLOAT_EQ(p.progress(), 1) << frames;
    }
}

TEST(PathTrack, AFingerBesideThePathMovesThePlaceToItsNearestPoint) {
    PathTrack p;
    p.setPath({{0, 0}, {4, 0}}, 0);
    p.follow({0.2f, 1}, 0.5f);
    EXPECT_NEAR(p.position(), 0.2f, 1e-5f);
    p.follow({0.0f, -1}, 0.5f);  // back is allowed; the farthest stays
    EXPECT_NEAR(p.position(), 0, 1e-5f);
    EXPECT_NEAR(p.furthest(), 0.2f, 1e-5f);
}

TEST(PathTrack, DropsAreEvenlySpacedFromStartToEnd) {
    struct Case {
        std::vector<Vec2> points;
        float spacing;
        size_t drops;
    };
    const Case cases[] = {
        {{{0, 0}, {3, 0}}, 0.7f, 5},       // 4.3 gaps round to 4: 0.75 apart
        {{{0, 0}, {3, 0}, {3, 4}}, 1, 8},  // across the corner too
        {{{0, 0}, {0.1f, 0}}, 1, 2},       // shorter than one gap: both ends
        {{{0, 0}, {1000, 0}}, 0.01f, PathTrack::kMaxDrops},
        {{{0, 0}, {3, 0}}, 0, 0},  // none asked for
    };
    for (auto& c : cases) {
        PathTrack p;
        p.setPath(c.points, c.spacing);
        ASSERT_EQ(p.dropCount(), c.drops) << c.spacing;
        if (c.drops == 0) continue;
        EXPECT_EQ(p.dropDistance(0), 0);
        EXPECT_EQ(p.dropDistance(c.drops - 1), p.length());
        for (size_t i = 1; i < c.drops; ++i)
            EXPECT_NEAR(p.dropDistance(i) - p.dropDistance(i - 1), p.length() / static_cast<float>(c.drops - 1), 1e-3f) << i;
    }
}

TEST(PathTrack, DropsAreReachedAsThePlacePassesThem) {
    PathTrack p;
    p.setPath({{0, 0}, {3, 0}}, 1);  // drops at 0, 1, 2, 3
    EXPECT_EQ(p.dropsReached(), 1u);
    const std::pair<float, size_t> cases[] = {{0.99f, 1}, {1.0f, 2}, {2.5f, 3}, {1.0f, 3}, {3.0f, 4}};
    for (auto [to, reached] : cases) {
        p.follow({to, 0}, 10);
        EXPECT_EQ(p.dropsReached(), reached) << to;
    }
}

TEST(PathTrack, APathOfNoLengthStaysPutAndIsNeverDone) {
    const std::vector<Vec2> cases[] = {{}, {{1, 1}}, {{1, 1}, {1, 1}, {1, 1}}};
    for (auto& pts : cases) {
        PathTrack p;
        p.setPath(pts, 0.5f);
        p.follow({5, 5}, 1);
        p.advance(3);
        EXPECT_EQ(p.length(), 0);
        EXPECT_EQ(p.position(), 0);
        EXPECT_EQ(p.progress(), 0);
        EXPECT_FALSE(p.done());
        EXPECT_EQ(p.dropCount(), 0u);
        EXPECT_EQ(p.dropsReached(), 0u);
        if (!pts.empty()) { EXPECT_EQ(p.pointAt(2), pts.front()); }
    }
}

// ---------------------------------------------------------------- slot and leash
TEST(SegmentTrack, TheNearestPointOfTheSlotHeldBetweenItsEnds) {
    SegmentTrack s({0, -2});
    const std::pair<Vec2, float> cases[] = {{{0, -1}, 0.5f}, {{0, 1}, 0}, {{0, -5}, 1}, {{3, -1}, 0.5f}, {{-3, -2}, 1}};
    for (auto [offset, t] : cases) EXPECT_NEAR(s.project(offset), t, 1e-6f) << offset.x << "," << offset.y;
    EXPECT_EQ(s.at(0.5f), (Vec2{0, -1}));
    EXPECT_EQ(SegmentTrack(Vec2{}).project({1, 1}), 0);  // a slot of no length
}

TEST(Leash, AlongAnAxisOrFreeNeverBeyondTheRange) {
    struct Case {
        Vec2 pull, axis;
        float range;
        Vec2 at;
    };
    const Case cases[] = {
        {{0.5f, 3}, {1, 0}, 1, {0.5f, 0}},  // across the axis: ignored
        {{2, 0}, {1, 0}, 1, {1, 0}},        //
        {{-2, 0}, {2, 0}, 1, {-1, 0}},      // the axis's length does not matter
        {{3, 4}, {0, 0}, 1, {0.6f, 0.8f}},  // free: held on the circle
        {{0.3f, 0.4f}, {0, 0}, 1, {0.3f, 0.4f}},
        {{3, 4}, {0, 0}, 0, {0, 0}},  // no range: stays home
    };
    for (auto c : cases) {
        Vec2 at = leashed(c.pull, c.axis, c.range);
        EXPECT_NEAR(at.x, c.at.x, 1e-5f);
        EXPECT_NEAR(at.y, c.at.y, 1e-5f);
    }
}

}  // namespace
}  // namespace dk
