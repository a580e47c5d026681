// SPDX-License-Identifier: GPL-3.0-or-later
// The standing animators: blinking, turning and scaling.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/blinking_obj.h"
#include "effects/rotate_full_circle.h"
#include "effects/scale_obj.h"
#include "levels/fun_test_support.h"

namespace dk {
namespace {

// Builds one-object scenes as JSON text, steps them a fixed number of frames and checks what the
// animator did to the object: sprite visibility for blinking, angle for turning, scale for
// scaling. Frames stand for time at 60 a second, so a duration in seconds turns into a frame count
// that can be asserted. The builders splice their arguments straight into the text, so these must
// already be valid JSON pieces. Each scene gets its own world, which keeps frame counts and
// running sequences from carrying over between cases.
std::string blinker(float speed, bool blinking, bool startsVisible = true) {
    return R"({"objects": [{"name": "Hint", "sprite": {"image": "shell/hand.svg", "enabled": )" +
           std::string(startsVisible ? "true" : "false") + R"(},
      "scripts": [{"class": "BlinkingObj", "fields": {"BlinkingSpeed": )" +
           std::to_string(speed) + R"(, "IsBlinking": )" + (blinking ? "true" : "false") + "}}]}]}";
}

// Renderer state after each frame, as a string of 1 and 0.
std::string watch(FunWorld& w, const std::string& name, int frames) {
    std::string out;
    SceneObject& o = w.obj(name);
    for (int i = 0; i < frames; ++i) {
        w.step();
        out += o.sprite()->enabled ? '1' : '0';
    }
    return out;
}

TEST(Blinking, VisibleThenHiddenForTheBlinkingSpeedEach) {
    FunWorld w;
    w.loadSceneText("s", blinker(0.25f, true));
    // 15 frames a phase at 60 frames a second.
    std::string seen = watch(w, "Hint", 60);
    EXPECT_EQ(seen, std::string(15, '1') + std::string(15, '0') + std::string(15, '1') + std::string(15, '0'));
}

TEST(Blinking, SpeedZeroTogglesEveryFrame) {
    FunWorld w;
    w.loadSceneText("s", blinker(0, true));
    // A phase of no length still lasts one frame, and the first sample is already hidden because
    // the visible phase began before it.
    EXPECT_EQ(watch(w, "Hint", 8), "01010101");
}

TEST(Blinking, OffWhenEnabledMeansNoCycleUntilEnabledAgain) {
    FunWorld w;
    w.loadSceneText("s", blinker(0.1f, false, false));
    EXPECT_EQ(watch(w, "Hint", 20), std::string(20, '0'));  // the renderer keeps its state
    SceneObject& hint = w.obj("Hint");
    hint.script<BlinkingObj>()->IsBlinking = true;
    EXPECT_EQ(watch(w, "Hint", 20), std::string(20, '0'));  // no effect until enabled again
    hint.setActive(false);
    hint.setActive(true);  // one cycle starts at once, timed from the frame that just ran
    EXPECT_TRUE(hint.sprite()->enabled);
    // The 0.1 s phase is 6 frames. The frame that had already run counts as the first visible one,
    // leaving 5 ones, then 6 zeros, then 2 ones of the next phase.
    EXPECT_EQ(watch(w, "Hint", 13), "1111100000011");
}

TEST(Blinking, SwitchedOffDuringACycleEndsHidden) {
    FunWorld w;
    w.loadSceneText("s", blinker(0.25f, true));
    w.step(5);
    w.obj("Hint").script<BlinkingObj>()->IsBlinking = false;
    // The flag does not cut a phase short: 5 frames have passed, so 10 remain of the 15 visible
    // ones. The sprite then hides as usual and no new cycle brings it back.
    EXPECT_EQ(watch(w, "Hint", 60), std::string(10, '1') + std::string(50, '0'));
}

TEST(Blinking, ADeactivatedObjectStopsBlinking) {
    FunWorld w;
    w.loadSceneText("s", blinker(0.1f, true));
    w.step(3);
    SceneObject& hint = w.obj("Hint");
    hint.setActive(false);
    bool was = hint.sprite()->enabled;
    w.step(60);
    EXPECT_EQ(hint.sprite()->enabled, was);
    // The sprite alone could look still by chance, so this also checks that no sequence is left
    // running for the inactive object.
    EXPECT_EQ(w.engine().sequences().running(), 0u);
}

std::string turner(const std::string& fields) {
    // The start angle of 10 shows that turning adds to the object's own rotation; setting an angle
    // counted from zero would miss by 10 degrees.
    return R"({"objects": [{"name": "Shine", "rotation": 10, "scripts": [{"class": "RotateFullCircle", "fields": )" + fields + "}]}]}";
}

TEST(Turning, TurnsPerSecondInEitherDirectionOrNotAtAll) {
    struct Case {
        const char* fields;
        int frames;
        // Clockwise lowers the angle. One turn a second for 15 frames is a quarter turn, so 10
        // becomes -80.
        float expected;
    };
    const Case cases[] = {
        {R"({"IsRotate": true, "Speed": 1, "MySeletedDirection": "ClockWise"})", 15, 10 - 90},
        {R"({"IsRotate": true, "Speed": 1, "MySeletedDirection": "AntiClockwise"})", 15, 10 + 90},
        {R"({"IsRotate": true, "Speed": 0.5, "MySeletedDirection": 0})", 30, 10 - 90},
        {R"({"IsRotate": true, "Speed": 1, "MySeletedDirection": "ClockWise"})", 60, 10},  // a full turn in 1 s
        {R"({"IsRotate": false, "Speed": 1, "MySeletedDirection": "ClockWise"})", 30, 10},
        {R"({"IsRotate": true, "Speed": 1, "MySeletedDirection": 7})", 30, 10},  // not a direction
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.fields);
        FunWorld w;
        w.loadSceneText("s", turner(k.fields));
        w.step(k.frames);
        // Angles that differ by whole turns must compare equal. Adding 720 keeps the fmod argument
        // positive here, since fmod keeps the sign of its input; the next line folds results above
        // 180 to negative ones, so 359.99 counts as -0.01.
        float r = std::fmod(w.obj("Shine").localRotation() - k.expected + 720.0f, 360.0f);
        EXPECT_NEAR(r > 180 ? r - 360 : r, 0, 0.01);
    }
}

TEST(Turning, KeepsTurningForAnHourWithoutDrift) {
    FunWorld w;
    w.loadSceneText("s", turner(R"({"IsRotate": true, "Speed": 0.25, "MySeletedDirection": "ClockWise"})"));
    // 36000 frames are 600 s, which at 0.25 turns a second makes 150 full turns, so the angle
    // should be back at 10.
    w.step(60 * 60 * 10);  // ten minutes: a whole number of turns
    float r = std::fmod(w.obj("Shine").localRotation() - 10 + 720.0f, 360.0f);
    // The tolerance is wider than for the short turns because rounding can add up over 36000
    // steps.
    EXPECT_NEAR(r > 180 ? r - 360 : r, 0, 0.5);
}

std::string scaler(const char* type, float delay = 0) {
    return R"({"objects": [{"name": "Play", "scripts": [{"class": "ScaleObj", "fields": {"SpeedOfScling": 0.5, "ScaleToPoint": 1.3, "DelayInScling": )" +
           std::to_string(delay) + R"(, "MySelectedType": ")" + type + R"("}}]}]})";
}

TEST(Scaling, PingPongPulsesForEverAndTheOthersGrowOnce) {
    // Distance (0.3, 0.3, 0) at 0.5 a second: 0.8485 s a way.
    const float way = std::sqrt(0.18f) / 0.5f;
    struct Case {
        const char* type;
        bool pulses;
    };
    for (Case k : {Case{"PingPong", true}, Case{"None", false}, Case{"Once", false}}) {
        SCOPED_TRACE(k.type);
        FunWorld w;
        w.loadSceneText("s", scaler(k.type));
        SceneObject& o = w.obj("Play");
        auto scaleAt = [&](float seconds) {
            // Times are counted from the start of the world, and only the missing frames are
            // stepped, so rounding does not build up over the calls. The times asked for must
            // therefore rise from call to call.
            w.step(static_cast<int>(std::lround(seconds * 60)) - static_cast<int>(w.engine().frameCount()));
            return o.localScale();
        };
        Vec3 half = scaleAt(way / 2);
        // One frame changes the scale by about 0.006 (0.3 over 51 frames), so 0.02 allows roughly
        // three frames of rounding.
        EXPECT_NEAR(half.x, 1.15f, 0.02f);
        EXPECT_NEAR(half.y, 1.15f, 0.02f);
        EXPECT_FLOAT_EQ(half.z, 1);  // z is not touched
        EXPECT_NEAR(scaleAt(way).x, 1.3f, 0.02f);
        EXPECT_NEAR(scaleAt(way * 2).x, k.pulses ? 1.0f : 1.3f, 0.02f);
        EXPECT_NEAR(scaleAt(way * 7).x, 1.3f, 0.02f);  // a pulse is back at its peak after an odd number of ways
        EXPECT_NEAR(scaleAt(way * 10).x, k.pulses ? 1.0f : 1.3f, 0.02f);
    }
}

TEST(Scaling, WaitsForItsDelay) {
    FunWorld w;
    w.loadSceneText("s", scaler("None", 1));
    w.step(59);
    EXPECT_FLOAT_EQ(w.obj("Play").localScale().x, 1);
    w.step(30);
    // At most 29 or 30 of the 89 frames fall after the delay, which gives about 1.17. The bound of
    // 1.1 leaves room for the exact starting frame.
    EXPECT_GT(w.obj("Play").localScale().x, 1.1f);
}

}  // namespace
}  // namespace dk
