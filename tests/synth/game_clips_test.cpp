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

TEST(GameClips, TheStationsFindTheirClipsShortAndOfTheRightKind) {
    // The names the drink stations, the taster and the shelf play: feedback to a child's gesture
    // has to be short, and only the steam keeps going while the pot warms.
    struct Expected {
        const char* name;
        ClipKind kind;
        double atMostSeconds;
    };
    const Expected stations[] = {
        {"squeeze", ClipKind::OneShot, 0.6}, {"stir", ClipKind::OneShot, 0.6},  {"knob", ClipKind::OneShot, 0.1},
        {"steam", ClipKind::Loop, 2.0},      {"whisk", ClipKind::OneShot, 0.6}, {"shake", ClipKind::OneShot, 0.6},
        {"cream", ClipKind::OneShot, 0.6},   {"seal", ClipKind::OneShot, 0.6},  {"spoon", ClipKind::OneShot, 0.6},
        {"mmm", ClipKind::OneShot, 0.9},     {"sip", ClipKind::OneShot, 0.6},   {"sparkle", ClipKind::OneShot, 0.6},
    };
    for (const Expected& e : stations) {
        const int index = findClip(e.name);
        ASSERT_GE(index, 0) << e.name;
        const ClipSpec& clip = clipSpec(static_cast<std::size_t>(index));
        EXPECT_EQ(clip.kind, e.kind) << e.name;
        EXPECT_LE(clip.seconds, e.atMostSeconds) << e.name;
    }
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
