// SPDX-License-Identifier: GPL-3.0-or-later
// The mixing rules, decided once for both front ends: who gets a voice and who loses one when
// all are busy, volumes, loops and their fades, stops, the engine's own voice, pausing, and
// voices that end by themselves. Every clip of the test world lasts 1 s ("missing" none).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/testing/test_world.h"
#include "platform/voice_planner.h"

namespace dk {
namespace {

/// An operation as a short line: "start 3 tone loop 0.25 fade 0.08", "stop 3 fade 0", ...
std::string describe(const VoiceOp& op) {
    char text[128];
    switch (op.kind) {
        case VoiceOpKind::Start:
            std::snprintf(text, sizeof text, "start %d %s%s %.3g fade %.3g", op.voice, op.clip.c_str(), op.loop ? " loop" : "", op.volume,
                          op.fadeSeconds);
            break;
        case VoiceOpKind::Stop:
            std::snprintf(text, sizeof text, "stop %d fade %.3g", op.voice, op.fadeSeconds);
            break;
        case VoiceOpKind::SetVolume:
            std::snprintf(text, sizeof text, "volume %d %.3g", op.voice, op.volume);
            break;
        case VoiceOpKind::Pause:
            return "pause";
        case VoiceOpKind::Resume:
            return "resume";
    }
    return text;
}

class VoicePlan : public ::testing::Test {
protected:
    void SetUp() override {
        // S0..S16 priority 128, S17 unimportant (200), S18 most important (10), S19 a loop,
        // M a music loop.
        std::string objects;
        for (int i = 0; i < 20; ++i) {
            int priority = i < 17 ? 128 : (i == 17 ? 200 : 10);
            objects += std::string(i ? "," : "") + R"({"name": "S)" + std::to_string(i) + R"(", "audio": {"clip": "tone", "priority": )" +
                       std::to_string(priority) + (i == 19 ? R"(, "loop": true)" : "") + "}}";
        }
        objects += R"(, {"name": "M", "audio": {"clip": "tune", "loop": true, "category": "music", "volume": 0.5}})";
        world.loadSceneText("Sound", R"({"scene": "Sound", "objects": [)" + objects + "]}");
    }
    AudioSource& src(int i) { return *world.obj("S" + std::to_string(i)).audio(); }
    /// The voices a source plays on.
    std::vector<int> voicesOf(uint32_t source) const {
        std::vector<int> out;
        for (int v = 0; v < VoicePlanner::kVoices; ++v)
            if (planner.busy(v) && planner.voice(v).source == source) out.push_back(v);
        return out;
    }
    int busyVoices() const {
        int n = 0;
        for (int v = 0; v < VoicePlanner::kVoices; ++v) n += planner.busy(v);
        return n;
    }
    /// One frame; the operations it planned.
    std::vector<std::string> frame() {
        world.step(1);
        planner.update(world.engine());
        std::vector<std::string> out;
        for (const VoiceOp& op : planner.takeOps()) out.push_back(describe(op));
        return out;
    }
    using Ops = std::vector<std::string>;
    TestWorld world;
    VoicePlanner planner;
};

TEST_F(VoicePlan, PriorityDecidesWhoLosesAVoice) {
    for (int i = 0; i < 16; ++i) src(i).play();
    frame();
    EXPECT_EQ(busyVoices(), 16);
    src(17).play();  // less important than everything playing: it gets no voice
    EXPECT_EQ(frame(), Ops{});
    EXPECT_TRUE(voicesOf(src(17).id()).empty());
    src(16).play();  // as important: takes the oldest sound's voice, which stops at once
    const int oldest = voicesOf(src(0).id()).at(0);
    EXPECT_EQ(frame(), (Ops{"stop " + std::to_string(oldest) + " fade 0", "start " + std::to_string(oldest) + " tone 1 fade 0"}));
    EXPECT_EQ(voicesOf(src(16).id()).size(), 1u);
    EXPECT_TRUE(voicesOf(src(0).id()).empty());
    src(18).play();  // most important: always gets one
    frame();
    EXPECT_EQ(voicesOf(src(18).id()).size(), 1u);
    EXPECT_EQ(busyVoices(), 16);
}

TEST_F(VoicePlan, VolumesStopsAndLoopsFollowTheEngine) {
    src(0).volume = 0.5f;
    world.engine().setCategoryVolume(SoundCategory::Effects, 0.5f);
    src(0).play();
    src(0).playOneShot("tone");
    src(19).play();
    EXPECT_EQ(frame(), (Ops{"start 0 tone 0.25 fade 0", "start 1 tone 0.25 fade 0", "start 2 tone loop 0.5 fade 0.08"}));
    EXPECT_EQ(voicesOf(src(0).id()).size(), 2u);
    EXPECT_TRUE(planner.voice(2).loop);
    EXPECT_EQ(frame(), Ops{});                                    // nothing changed: nothing to do
    world.engine().setCategoryVolume(SoundCategory::Effects, 0);  // the sound switch
    EXPECT_EQ(frame(), (Ops{"volume 0 0", "volume 1 0", "volume 2 0"}));
    world.engine().setCategoryVolume(SoundCategory::Effects, 1);
    src(0).play();  // a restart replaces the main clip, the one-shot carries on
    EXPECT_EQ(frame(), (Ops{"stop 0 fade 0", "start 0 tone 0.5 fade 0", "volume 1 0.5", "volume 2 1"}));
    EXPECT_EQ(voicesOf(src(0).id()).size(), 2u);
    src(0).stop();  // one-shots stop at once
    EXPECT_EQ(frame(), (Ops{"stop 0 fade 0", "stop 1 fade 0"}));
    EXPECT_TRUE(voicesOf(src(0).id()).empty());
    world.engine().destroy(world.obj("S19"));  // the loop goes with its object, fading out
    EXPECT_EQ(frame(), Ops{"stop 2 fade 0.08"});
    EXPECT_EQ(busyVoices(), 0);
}

TEST_F(VoicePlan, MusicFollowsTheMusicVolume) {
    world.obj("M").audio()->play();
    EXPECT_EQ(frame(), Ops{"start 0 tune loop 0.5 fade 0.08"});
    world.engine().setCategoryVolume(SoundCategory::Effects, 0);  // effects off: music plays on
    EXPECT_EQ(frame(), Ops{});
    world.engine().setCategoryVolume(SoundCategory::Music, 0.5f);
    EXPECT_EQ(frame(), Ops{"volume 0 0.25"});
    world.obj("M").setActive(false);  // switched off: it falls silent
    EXPECT_EQ(frame(), Ops{"stop 0 fade 0.08"});
}

TEST_F(VoicePlan, EngineVoicePlaysClicksThatBelongToNoObject) {
    world.engine().playSound("tone");  // a button click: the button may be hidden this frame
    world.obj("S0").setActive(false);
    EXPECT_EQ(frame(), Ops{"start 0 tone 1 fade 0"});
    EXPECT_EQ(planner.voice(0).source, VoicePlanner::kEngineVoice);
    world.engine().setCategoryVolume(SoundCategory::Effects, 0);  // the sound switch off
    EXPECT_EQ(frame(), Ops{"volume 0 0"});
}

TEST_F(VoicePlan, VoicesEndWhenTheirClipHasRunItsLength) {
    src(0).play();
    world.engine().playSound("tone");
    src(19).play();
    frame();
    EXPECT_EQ(busyVoices(), 3);
    for (int i = 0; i < 58; ++i) frame();
    EXPECT_EQ(busyVoices(), 3);
    // The engine counts the frame a clip started in: its source's clip ends there a frame
    // before the voice has played a whole second, and the voice is let go with it.
    EXPECT_EQ(frame(), Ops{"stop 0 fade 0"});
    EXPECT_EQ(busyVoices(), 2);
    EXPECT_EQ(frame(), Ops{});   // the click, which no source counts, ends by itself
    EXPECT_EQ(busyVoices(), 1);  // the loop goes on
    EXPECT_TRUE(planner.voice(2).loop);
}

TEST_F(VoicePlan, AFadingLoopHoldsItsVoiceUntilFadedButGivesWayFirst) {
    src(19).play();
    frame();
    src(19).stop();
    EXPECT_EQ(frame(), Ops{"stop 0 fade 0.08"});
    src(0).play();  // voice 0 still fades: the new sound goes elsewhere
    EXPECT_EQ(frame(), Ops{"start 1 tone 1 fade 0"});
    for (int i = 0; i < 5; ++i) frame();  // 80 ms later voice 0 is free again
    src(1).play();
    EXPECT_EQ(frame(), Ops{"start 0 tone 1 fade 0"});

    src(19).play();
    frame();
    const int loop = voicesOf(src(19).id()).at(0);
    src(19).stop();
    frame();
    for (int i = 2; i < 15; ++i) src(i).play();  // now every voice is busy or fading
    frame();
    ASSERT_EQ(busyVoices(), 15);
    src(17).play();  // the least important sound still takes the fading loop's voice
    EXPECT_EQ(frame(), (Ops{"stop " + std::to_string(loop) + " fade 0", "start " + std::to_string(loop) + " tone 1 fade 0"}));
}

TEST_F(VoicePlan, PausingAndFailedVoices) {
    planner.setPaused(true);
    planner.setPaused(true);
    planner.setPaused(false);
    std::vector<std::string> ops;
    for (const VoiceOp& op : planner.takeOps()) ops.push_back(describe(op));
    EXPECT_EQ(ops, (Ops{"pause", "resume"}));
    EXPECT_FALSE(planner.paused());

    src(0).play();
    frame();
    planner.voiceFailed(0);  // the front end could not play it: the voice is free
    EXPECT_EQ(busyVoices(), 0);
    planner.voiceFailed(-1);  // out of range: ignored
    planner.voiceFailed(VoicePlanner::kVoices);
}

TEST_F(VoicePlan, StrayEventsPlanNothing) {
    src(0).clip = "missing";  // no such clip: the engine plays nothing, nor does the plan
    src(0).play();
    world.engine().playSound("missing");
    src(1).play();
    world.engine().destroy(world.obj("S1"));  // gone in the frame it started: no voice
    EXPECT_EQ(frame(), Ops{});
    src(2).stop();  // stopping what never played
    EXPECT_EQ(frame(), Ops{});
    EXPECT_EQ(busyVoices(), 0);
}

}  // namespace
}  // namespace dk
