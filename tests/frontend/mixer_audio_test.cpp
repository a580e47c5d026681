// SPDX-License-Identifier: GPL-3.0-or-later
// The mixer mirrors the engine's sound state: who gets a channel, who loses one when all are
// busy, volumes, loops and stops. Runs on SDL's dummy sound driver (no device needed).
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/engine.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/testing/test_world.h"
#include "support/temp_folder.h"

namespace dk {
namespace {

// One second of a quiet sine, 16-bit mono 44.1 kHz.
void writeTone(const std::string& path) {
    const uint32_t rate = 44100, n = rate;
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    u32(36 + n * 2);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(n * 2);
    for (uint32_t i = 0; i < n; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(3000 * std::sin(i * 0.05))));
}

class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir = testing_support::makeTempFolder("dk-mixer-");
        ASSERT_FALSE(dir.empty());
        writeTone(dir + "/tone.wav");
        std::string objects;
        for (int i = 0; i < 20; ++i) {
            int priority = i < 17 ? 128 : (i == 17 ? 200 : 10);
            objects += std::string(i ? "," : "") + R"({"name": "S)" + std::to_string(i) + R"(", "audio": {"clip": "tone", "priority": )" +
                       std::to_string(priority) + (i == 19 ? R"(, "loop": true)" : "") + "}}";
        }
        world.loadSceneText("Sound", R"({"scene": "Sound", "objects": [)" + objects + "]}");
        std::string d = dir;
        audio = std::make_unique<sdl::MixerAudio>([d](const std::string& clip) { return clip == "tone" ? d + "/tone.wav" : ""; });
        std::string error;
        if (!audio->open(&error)) GTEST_SKIP() << error;
    }
    void TearDown() override {
        audio.reset();
        std::filesystem::remove_all(dir);
    }
    AudioSource& src(int i) { return *world.obj("S" + std::to_string(i)).audio(); }
    int channelsOf(int i) {
        int n = 0;
        for (auto& c : audio->channels()) n += c.source == src(i).id();
        return n;
    }
    void frame() {
        world.step(1);
        audio->update(world.engine());
    }
    TestWorld world;
    std::string dir;
    std::unique_ptr<sdl::MixerAudio> audio;
};

TEST_F(MixerTest, PriorityDecidesWhoLosesAChannel) {
    for (int i = 0; i < 16; ++i) src(i).play();
    frame();
    EXPECT_EQ(audio->channels().size(), 16u);
    src(17).play();  // less important than everything playing: it gets no channel
    frame();
    EXPECT_EQ(channelsOf(17), 0);
    src(16).play();  // as important: takes the oldest sound's channel
    frame();
    EXPECT_EQ(channelsOf(16), 1);
    EXPECT_EQ(channelsOf(0), 0);
    src(18).play();  // most important: always gets one
    frame();
    EXPECT_EQ(channelsOf(18), 1);
    EXPECT_EQ(audio->channels().size(), 16u);
}

TEST_F(MixerTest, VolumesStopsAndLoopsFollowTheEngine) {
    src(0).volume = 0.5f;
    world.engine().setCategoryVolume(SoundCategory::Effects, 0.5f);
    src(0).play();
    src(0).playOneShot("tone");
    src(19).play();
    frame();
    EXPECT_EQ(channelsOf(0), 2);
    for (auto& c : audio->channels()) {
        if (c.source == src(0).id()) { EXPECT_EQ(c.volume, 32); }
        if (c.source == src(19).id()) { EXPECT_TRUE(c.loop); }
    }
    world.engine().setCategoryVolume(SoundCategory::Effects, 0);  // the sound switch
    frame();
    for (auto& c : audio->channels()) EXPECT_EQ(c.volume, 0);
    src(0).play();  // a restart replaces the main clip, the one-shot carries on
    frame();
    EXPECT_EQ(channelsOf(0), 2);
    src(0).stop();
    frame();
    EXPECT_EQ(channelsOf(0), 0);
    uint32_t loopId = src(19).id();
    ASSERT_EQ(channelsOf(19), 1);
    world.engine().destroy(world.obj("S19"));  // the loop goes with its object
    frame();
    for (auto& c : audio->channels()) EXPECT_NE(c.source, loopId);
}

TEST_F(MixerTest, EngineVoicePlaysClicksThatBelongToNoObject) {
    world.engine().playSound("tone");  // a button click: the button may be hidden this frame
    world.obj("S0").setActive(false);
    frame();
    int voices = 0;
    for (auto& c : audio->channels())
        if (c.source == UINT32_MAX) {
            ++voices;
            EXPECT_EQ(c.volume, 128);
        }
    EXPECT_EQ(voices, 1);
    world.engine().setCategoryVolume(SoundCategory::Effects, 0);  // the sound switch off
    frame();
    for (auto& c : audio->channels()) {
        if (c.source == UINT32_MAX) { EXPECT_EQ(c.volume, 0); }
    }
}

}  // namespace
}  // namespace dk
