// SPDX-License-Identifier: GPL-3.0-or-later
// The sound as the browser module hands it to the page: the voice operations as flat numbers
// with clips by index, kept until the page takes them (and bounded when it never does), and the
// clips' names, lengths and samples by index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/page_audio.h"
#include "platform/testing/test_world.h"
#include "synth/game_clips.h"

namespace dk {
namespace {

struct Op {
    float kind, voice, clip, loop, volume, fade;
    bool operator==(const Op&) const = default;
};

std::vector<Op> take(PageAudio& audio) {
    const int n = audio.takeOps();
    EXPECT_EQ(audio.flatOps().size(), static_cast<size_t>(n) * PageAudio::kOpFloats);
    std::vector<Op> ops;
    for (int i = 0; i < n; ++i) {
        const float* f = audio.flatOps().data() + static_cast<size_t>(i) * PageAudio::kOpFloats;
        ops.push_back({f[0], f[1], f[2], f[3], f[4], f[5]});
    }
    return ops;
}

TEST(PageAudio, OperationsAreFlatNumbersWithClipsByIndex) {
    TestWorld world;
    world.loadSceneText("Sound", R"({"scene": "Sound", "objects": [
      {"name": "Music", "audio": {"clip": "Sounds/music_tune", "loop": true, "category": "music", "volume": 0.5}},
      {"name": "Odd", "audio": {"clip": "no_such_clip"}}]})");
    PageAudio audio;
    world.obj("Music").audio()->play();
    world.obj("Odd").audio()->play();  // the test world gives every name a length
    world.step(1);
    audio.afterFrame(world.engine());
    world.engine().setCategoryVolume(SoundCategory::Music, 0.5f);
    world.step(1);
    audio.afterFrame(world.engine());  // two frames before the page looks: both kept, in order
    audio.setPaused(true);
    const float music = static_cast<float>(synth::findClip("music_tune"));
    EXPECT_EQ(take(audio), (std::vector<Op>{
                               {0, 0, music, 1, 0.5f, 0.08f},  // start, looping, fading in
                               {0, 1, -1, 0, 1, 0},            // a clip the synthesiser has not
                               {2, 0, -1, 0, 0.25f, 0},        // volume
                               {3, -1, -1, 0, 0, 0},           // pause
                           }));
    EXPECT_TRUE(take(audio).empty());  // taken once only
    world.obj("Music").audio()->stop();
    world.step(1);
    audio.afterFrame(world.engine());
    EXPECT_EQ(take(audio), (std::vector<Op>{{1, 0, -1, 0, 0, 0.08f}}));
}

TEST(PageAudio, APageThatNeverTakesItsOperationsKeepsOnlyTheNewest) {
    PageAudio audio;
    const int changes = static_cast<int>(PageAudio::kMaxWaiting) + 101;
    for (int i = 0; i < changes; ++i) audio.setPaused(i % 2 == 0);  // pause, resume, ... pause
    const std::vector<Op> ops = take(audio);
    ASSERT_EQ(ops.size(), PageAudio::kMaxWaiting);
    EXPECT_EQ(ops.back().kind, 3);  // the last change, a pause, is there
}

TEST(PageAudio, ClipsByIndex) {
    PageAudio audio;
    ASSERT_EQ(PageAudio::clipCount(), static_cast<int>(synth::clipCount()));
    for (int i = 0; i < PageAudio::clipCount(); ++i) {
        EXPECT_EQ(PageAudio::clipIndex(PageAudio::clipName(i)), i);
        EXPECT_EQ(audio.seconds(i), PageAudio::sampleCount(i) / 44100.0) << PageAudio::clipName(i);
    }
    EXPECT_EQ(PageAudio::clipIndex("Sounds/click"), synth::findClip("click"));
    EXPECT_TRUE(PageAudio::loops(synth::findClip("music_tune")));
    EXPECT_FALSE(PageAudio::loops(synth::findClip("click")));
    for (int bad : {-1, PageAudio::clipCount()}) {
        EXPECT_STREQ(PageAudio::clipName(bad), "");
        EXPECT_EQ(PageAudio::sampleCount(bad), 0);
        EXPECT_EQ(audio.seconds(bad), 0);
        EXPECT_EQ(audio.samples(bad), nullptr);
    }
    for (const char* bad : {"", "../click", "Sounds/", "nope"}) EXPECT_EQ(PageAudio::clipIndex(bad), -1) << bad;

    const int click = synth::findClip("click");
    const std::vector<int16_t>* made = audio.samples(click);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(*made, synth::synthesise(static_cast<size_t>(click)));
    EXPECT_EQ(audio.samples(click), made);  // made once, kept
    audio.release(click);
    audio.release(-5);                                                                // nothing to let go
    EXPECT_EQ(*audio.samples(click), synth::synthesise(static_cast<size_t>(click)));  // made again on asking
}

}  // namespace
}  // namespace dk
