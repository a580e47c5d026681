// SPDX-License-Identifier: GPL-3.0-or-later
// The clip table and making clips: every name found, lengths known without making a clip, and a
// clip comes out the same whatever was made before it (the browser makes them one at a time, in
// its own order).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "synth/game_clips.h"
#include "synth/synth_basics.h"

namespace dk::synth {
namespace {

TEST(GameClips, EveryClipIsFoundByItsNameAndNothingElseIs) {
    std::set<std::string> names;
    for (std::size_t i = 0; i < clipCount(); ++i) {
        const ClipSpec& clip = clipSpec(i);
        EXPECT_TRUE(names.insert(clip.name).second) << "twice: " << clip.name;
        EXPECT_EQ(findClip(clip.name), static_cast<int>(i));
        EXPECT_EQ(sampleCount(i), samplesFor(clip.seconds)) << clip.name;
    }
    for (const char* unknown : {"", "Click", "click.wav", "Sounds/click", "music"}) EXPECT_EQ(findClip(unknown), -1) << unknown;
}

TEST(GameClips, AClipIsTheSameWhateverWasMadeBeforeIt) {
    // Short ones made in the table's order, and again backwards after the others.
    std::vector<std::size_t> shortOnes;
    for (std::size_t i = 0; i < clipCount(); ++i)
        if (clipSpec(i).seconds <= 0.4) shortOnes.push_back(i);
    ASSERT_GE(shortOnes.size(), 3u);
    std::vector<std::vector<std::int16_t>> first;
    first.reserve(shortOnes.size());
    for (std::size_t i : shortOnes) first.push_back(synthesise(i));
    for (std::size_t k = shortOnes.size(); k-- > 0;) {
        const std::vector<std::int16_t> again = synthesise(shortOnes[k]);
        EXPECT_EQ(again.size(), sampleCount(shortOnes[k]));
        EXPECT_EQ(again, first[k]) << clipSpec(shortOnes[k]).name;
    }
}

TEST(GameClips, OneShotsBeginAndEndOnSilence) {
    for (std::size_t i = 0; i < clipCount(); ++i) {
        if (clipSpec(i).kind != ClipKind::OneShot || clipSpec(i).seconds > 0.4) continue;
        const std::vector<std::int16_t> pcm = synthesise(i);
        ASSERT_FALSE(pcm.empty());
        EXPECT_EQ(pcm.front(), 0) << clipSpec(i).name;
        EXPECT_EQ(pcm.back(), 0) << clipSpec(i).name;
    }
}

}  // namespace
}  // namespace dk::synth
