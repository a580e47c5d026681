// SPDX-License-Identifier: GPL-3.0-or-later
// Reduced motion in the engine: fewer particles that do not spin, nothing turning for ever,
// shakes, sways and overshoots smaller; every end value and every end time where it was; an
// emitter or an animator the scene marks keepMotion left whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/register_scripts.h"
#include "platform/calm_motion.h"
#include "platform/testing/test_world.h"
#include "shell/game_manager.h"

namespace dk {
namespace {

// Plays one fixture scene with reduced motion off and on and compares what the two runs show. A
// run builds a fresh world, steps it frame by frame and condenses it into a Look of extremes, end
// values and particle counts; three tests set a full Look against a calm one. The remaining tests
// switch the setting in the middle of a run, call the calm curve functions directly, or read a
// malformed scene. Expected sizes are written in terms of kCalmAmplitude, so they follow that
// constant when it is tuned.
constexpr const char* kScene = R"({"scene": "Calm", "objects": [
  {"name": "Burst", "particles": {"rate": 0, "burst": 30, "duration": 0.1, "life": 5, "playing": false}},
  {"name": "Stream", "particles": {"rate": 60, "duration": 0, "life": 5, "playing": true}},
  {"name": "One", "particles": {"rate": 0, "burst": 1, "duration": 0.1, "life": 5, "playing": false}},
  {"name": "KeptBurst", "particles": {"rate": 0, "burst": 30, "duration": 0.1, "life": 5, "playing": false, "keepMotion": true}},
  {"name": "Shine", "scripts": [{"class": "RotateFullCircle", "fields": {"IsRotate": true, "Speed": 0.25, "MySeletedDirection": "ClockWise"}}]},
  {"name": "Ring", "animator": {"default": "spin", "clips": [{"name": "spin", "length": 4, "loop": true, "tracks": {"rotation": [[0, 0], [4, -360]]}}]}},
  {"name": "Sway", "animator": {"default": "sway", "clips": [{"name": "sway", "length": 2, "loop": true, "tracks": {"rotation": [[0, -10], [1, 10], [2, -10]]}}]}},
  {"name": "Pulse", "animator": {"default": "pulse", "clips": [{"name": "pulse", "length": 1, "loop": true, "tracks": {"scaleX": [[0, 1], [0.5, 1.2], [1, 1]]}}]}},
  {"name": "Hand", "animator": {"default": "tour", "clips": [{"name": "tour", "length": 2, "loop": true, "tracks": {"x": [[0, -4], [1, 4], [2, -4]]}}]}},
  {"name": "Fader", "sprite": {"image": "shell/hand.svg", "size": [1, 1]}, "animator": {"default": "blink", "clips": [{"name": "blink", "length": 1, "loop": true, "tracks": {"alpha": [[0, 1], [0.5, 0], [1, 1]]}}]}},
  {"name": "Pop", "animator": {"default": "pop", "clips": [{"name": "pop", "length": 0.4, "tracks": {"scaleX": [[0, 0.2], [0.3, 1.4], [0.4, 1]]}}]}},
  {"name": "KeptSway", "animator": {"keepMotion": true, "default": "sway", "clips": [{"name": "sway", "length": 2, "loop": true, "tracks": {"rotation": [[0, -10], [1, 10], [2, -10]]}}]}},
  {"name": "Button", "scripts": [{"class": "ScaleObj", "fields": {"SpeedOfScling": 0.2, "ScaleToPoint": 1.2, "MySelectedType": "PingPong"}}]},
  {"name": "Spring"}
]})";

/// What one run of the fixture shows, frame by frame.
struct Look {
    // Counted after the last frame. The fixture's particles live 5 s, far longer than a run, so
    // none has expired and the count is the number emitted.
    size_t burst = 0, stream = 0, one = 0, keptBurst = 0;
    float spin = 0;  ///< largest |spin| of the burst's particles
    float shine = 0, ring = 0;
    // The extremes start out of reach so that the first sample replaces them. The highs below can
    // start at 0, because the scales sampled stay positive and the spring sets out from x = 0.
    float swayLow = 1e9f, swayHigh = -1e9f, keptSwayHigh = -1e9f;
    float pulseHigh = 0, handLow = 1e9f, faderLow = 1, popHigh = 0, popEnd = 0;
    float buttonHigh = 0, springHigh = 0, springEnd = 0;
    // Stays -1 until the tween is first seen not running, which keeps later frames from
    // overwriting it.
    long springDone = -1;           ///< the frame the spring tween ended
    std::vector<float> springPath;  ///< its x, frame by frame
};

Look run(bool reduced) {
    GameManager::resetForTests();
    TestWorld w;
    registerAllScripts(w.registry);
    // Set before the scene loads, so no frame plays at full motion; the calm run's Shine and Ring
    // are expected at exactly 0.
    w.engine().setReducedMotion(reduced);
    w.loadSceneText("Calm", kScene);
    w.obj("Burst").particles()->play();
    w.obj("One").particles()->play();
    w.obj("KeptBurst").particles()->play();
    // The returned id is kept so the loop can ask when this tween ends.
    uint32_t spring = w.engine().tweens().start(TweenRequest::move(w.obj("Spring")).setX(2).setTime(0.6f).setEase(Ease::Spring));
    Look l;
    // Sixty frames make about one second, as Stream's 60 particles at rate 60 confirm. That takes
    // in Sway's swing from -10 to 10, Pulse's peak at 0.5 s, Pop's end at 0.4 s and the spring's
    // at 0.6 s; a shorter run would miss peaks or ends.
    for (int f = 0; f < 60; ++f) {
        w.step(1);
        for (const Particle& q : w.obj("Burst").particles()->particles) l.spin = std::max(l.spin, std::abs(q.spin));
        l.swayLow = std::min(l.swayLow, w.obj("Sway").localRotation());
        l.swayHigh = std::max(l.swayHigh, w.obj("Sway").localRotation());
        l.keptSwayHigh = std::max(l.keptSwayHigh, w.obj("KeptSway").localRotation());
        l.pulseHigh = std::max(l.pulseHigh, w.obj("Pulse").localScale().x);
        l.handLow = std::min(l.handLow, w.obj("Hand").localPosition().x);
        l.faderLow = std::min(l.faderLow, w.obj("Fader").sprite()->tint.a);
        l.popHigh = std::max(l.popHigh, w.obj("Pop").localScale().x);
        l.buttonHigh = std::max(l.buttonHigh, w.obj("Button").localScale().x);
        float x = w.obj("Spring").localPosition().x;
        l.springPath.push_back(x);
        l.springHigh = std::max(l.springHigh, x);
        if (l.springDone < 0 && !w.engine().tweens().isRunning(spring)) l.springDone = f;
    }
    l.burst = w.obj("Burst").particles()->particles.size();
    l.stream = w.obj("Stream").particles()->particles.size();
    l.one = w.obj("One").particles()->particles.size();
    l.keptBurst = w.obj("KeptBurst").particles()->particles.size();
    l.shine = w.obj("Shine").localRotation();
    l.ring = w.obj("Ring").localRotation();
    l.popEnd = w.obj("Pop").localScale().x;
    l.springEnd = w.obj("Spring").localPosition().x;
    return l;
}

TEST(CalmMotion, ParticlesAreFewerAndStillWhileEveryEmitterStillShows) {
    Look full = run(false), calm = run(true);
    EXPECT_EQ(full.burst, 30u);
    EXPECT_EQ(calm.burst, 10u);
    EXPECT_NEAR(static_cast<double>(full.stream), 60, 2);
    // A third of the full stream, the same share as the burst's 10 out of 30. The single particle
    // below shows that the share never rounds down to nothing.
    EXPECT_NEAR(static_cast<double>(calm.stream), 20, 1);
    EXPECT_EQ(calm.one, 1u) << "a single particle is never left out";
    EXPECT_EQ(calm.keptBurst, 30u) << "keepMotion keeps every particle";
    EXPECT_GT(full.spin, 0);
    EXPECT_EQ(calm.spin, 0);
}

TEST(CalmMotion, NothingTurnsForEverButSwaysAndPulsesOnlySwingLess) {
    Look full = run(false), calm = run(true);
    EXPECT_NE(full.shine, 0);
    EXPECT_EQ(calm.shine, 0);
    // At 360 degrees in 4 s the ring is near -90 after the run, so the bound only has to tell
    // turning from resting.
    EXPECT_LT(full.ring, -10);
    EXPECT_EQ(calm.ring, 0);
    // A sway stays upright in the middle and swings less.
    EXPECT_NEAR(full.swayHigh, 10, 0.5);
    // The swing shrinks about its middle, 0, so both extremes scale alike.
    EXPECT_NEAR(calm.swayHigh, 10 * kCalmAmplitude, 0.5);
    EXPECT_NEAR(calm.swayLow, -10 * kCalmAmplitude, 0.5);
    EXPECT_NEAR(calm.keptSwayHigh, 10, 0.5);
    // A pulse rests where it starts and grows less, the button's looping tween as the clip.
    EXPECT_NEAR(full.pulseHigh, 1.2, 0.01);
    // Measured from the resting scale 1, not from the middle of the track: only the extra 0.2
    // shrinks. Shrinking about the midpoint 1.1 would lift the resting size above 1.
    EXPECT_NEAR(calm.pulseHigh, 1 + 0.2 * kCalmAmplitude, 0.01);
    EXPECT_GT(full.buttonHigh, 1.1f);
    EXPECT_NEAR(calm.buttonHigh - 1, (full.buttonHigh - 1) * kCalmAmplitude, 0.001);
    // A hand on its tour still points where it points; a fade fades all the way.
    EXPECT_NEAR(calm.handLow, full.handLow, 1e-4);
    EXPECT_LT(full.faderLow, 0.05f);
    EXPECT_EQ(calm.faderLow, full.faderLow);
}

TEST(CalmMotion, OvershootsAreSmallerAndEverythingEndsWhereAndWhenItDid) {
    Look full = run(false), calm = run(true);
    EXPECT_GT(full.popHigh, 1.35f);
    // Pop peaks at 1.4 and settles at 1, so the 0.4 beyond its end value is the part that shrinks.
    EXPECT_NEAR(calm.popHigh, 1 + 0.4 * kCalmAmplitude, 0.02);
    EXPECT_EQ(calm.popEnd, full.popEnd);
    EXPECT_GT(full.springHigh, 2.2f);
    // Compares the distance past the goal of 2, not the position: if the full spring reached 2.4,
    // the calm one would have to stay below 2.2.
    EXPECT_LT(calm.springHigh - 2, (full.springHigh - 2) * 0.5f);
    EXPECT_EQ(calm.springEnd, full.springEnd);
    EXPECT_EQ(calm.springDone, full.springDone);
    // On its way to the goal the spring moves exactly as it did: what it passes, it passes then.
    ASSERT_EQ(calm.springPath.size(), full.springPath.size());
    // Stops at the first frame where the full spring reaches 2, since beyond the goal the two
    // paths are meant to differ. Up to there the equality is exact.
    for (size_t f = 0; f < full.springPath.size() && full.springPath[f] < 2; ++f) EXPECT_EQ(calm.springPath[f], full.springPath[f]) << f;
}

TEST(CalmMotion, TakesEffectAtOnceBothWays) {
    GameManager::resetForTests();
    TestWorld w;
    registerAllScripts(w.registry);
    w.loadSceneText("Calm", kScene);
    w.step(10);
    float turned = w.obj("Shine").localRotation();
    ASSERT_NE(turned, 0);
    w.engine().setReducedMotion(true);
    w.step(10);
    // The angle reached is held, not reset to 0, so switching the setting causes no visible jump;
    // switched back, the turning resumes.
    EXPECT_EQ(w.obj("Shine").localRotation(), turned);
    w.engine().setReducedMotion(false);
    w.step(10);
    EXPECT_NE(w.obj("Shine").localRotation(), turned);
}

TEST(CalmMotion, TheCalmCurvesKeepTheirEnds) {
    for (Ease e : {Ease::Linear, Ease::EaseOutExpo, Ease::Spring, Ease::EaseInOutSine, Ease::EaseOutBack}) {
        EXPECT_EQ(calmEase(e, 0), easeFunction(e)(0)) << static_cast<int>(e);
        EXPECT_EQ(calmEase(e, 1), 1) << static_cast<int>(e);
        // Above 1 the bound leaves only the scaled overshoot: a plain value of 1.1 allows 1 + 0.1
        // * kCalmAmplitude. The small margin absorbs float rounding. Adding 0.01f repeatedly may
        // not land on 1 exactly, which is why the ends are checked separately above.
        for (float t = 0; t <= 1; t += 0.01f) EXPECT_LE(calmEase(e, t), 1 + (easeFunction(e)(t) - 1) * kCalmAmplitude + 1e-5f);
    }
    // A card that shows and hides again keeps its size: its track goes out and back.
    AnimTrack outAndBack{AnimChannel::ScaleX, {{0, 0.3f}, {0.5f, 1.06f}, {1, 0.3f}}};
    // The track ends at the 0.3 it started from, so 1.06 is where it was going, unlike Pop's 1.4,
    // which passes its final 1.
    EXPECT_EQ(calmTrackValue(outAndBack, false, 1.06f), 1.06f);
}

TEST(CalmMotion, KeepMotionIsReadAsABooleanOnly) {
    GameManager::resetForTests();
    TestWorld w;
    // The string "yes" must make the whole read fail, with an error that names the field, and not
    // count as true.
    w.memory.files["scenes/Bad.json"] = R"({"scene": "Bad", "objects": [{"name": "A", "particles": {"keepMotion": "yes"}}]})";
    SceneDef def;
    std::string error;
    EXPECT_FALSE(w.engine().readScene("Bad", def, &error));
    EXPECT_NE(error.find("keepMotion"), std::string::npos) << error;
}

}  // namespace
}  // namespace dk
