// SPDX-License-Identifier: GPL-3.0-or-later
// Clip lengths: the browser build's clips in memory give the very lengths the desktop's WAV
// files give (the same doubles, so both trace the same), under every name form; names that could
// reach outside the sounds folder or name nothing give 0.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/clip_library.h"
#include "app/play/play_runner.h"
#include "shell/game_manager.h"
#include "shell/loading_animation_operations.h"
#include "shell/on_den.h"
#include "shell/sound_manager.h"
#include "synth/game_clips.h"
#include "synth/wav.h"

namespace dk {
namespace {

namespace fs = std::filesystem;

/// The game's clips as WAV files of the right lengths (silent: only the headers matter here).
std::string writeSilentClips() {
    std::string dir = makeTempDataDir();
    for (std::size_t i = 0; i < synth::clipCount(); ++i) {
        std::ofstream out(dir + "/" + synth::clipSpec(i).name + ".wav", std::ios::binary);
        out << synth::encodeWav(std::vector<std::int16_t>(synth::sampleCount(i)));
    }
    return dir;
}

TEST(ClipLibrary, InMemoryClipsGiveTheLengthsOfTheirFiles) {
    const std::string dir = writeSilentClips();
    ClipLibrary files(dir), memory("");
    addSynthesisedClips(memory);
    for (std::size_t i = 0; i < synth::clipCount(); ++i) {
        const std::string name = synth::clipSpec(i).name;
        EXPECT_GT(files.length(name), 0) << name;
        EXPECT_EQ(memory.length(name), files.length(name)) << name;  // exactly, not nearly
        EXPECT_EQ(memory.length("Sounds/" + name), files.length(name)) << name;
    }
    EXPECT_EQ(memory.length("music_tune"), 756000 / 44100.0);
    removeTempDataDir(dir);
}

TEST(ClipLibrary, NamesThatAreNoClipHaveNoLength) {
    const std::string dir = writeSilentClips();
    std::ofstream(dir + "/broken.wav") << "RIFF but nothing after it";
    fs::create_directories(dir + "/sub");
    std::ofstream(dir + "/sub/click.wav", std::ios::binary) << synth::encodeWav(std::vector<std::int16_t>(100));
    ClipLibrary files(dir), memory("");
    addSynthesisedClips(memory);
    for (const char* name : {"", "nope", "Sounds/", "sub/click", "../click", "..", "broken", "click.wav"}) {
        EXPECT_EQ(files.length(name), 0) << name;
        EXPECT_EQ(memory.length(name), 0) << name;
    }
    EXPECT_EQ(files.pathOf("sub/click"), "");
    EXPECT_EQ(files.pathOf("Sounds/click"), dir + "/click.wav");
    removeTempDataDir(dir);
}

/// Everything the monkey prints with the trace on, from a fresh start of the game.
std::string monkeyTrace(const HostOptions& options) {
    GameManager::resetForTests();
    SoundManager::resetForTests();
    OnDen::resetForTests();
    LoadingAnimationOperations::resetForTests();
    GameHost host(options, nullptr, nullptr, [] {});
    testing::internal::CaptureStdout();
    runMonkey(host, 4242, 1500);
    std::string out = testing::internal::GetCapturedStdout();
    out.erase(out.rfind("\nmonkey: ") + 1);  // its last line is how fast it ran
    return out;
}

TEST(ClipLibrary, TheGameTracesTheSameWithClipsInMemoryAsFromFiles) {
    const std::string dir = writeSilentClips();
    HostOptions options;
    options.assetsDir = DK_SOURCE_DIR "/assets";
    options.trace = true;
    options.dataDir = makeTempDataDir();
    options.soundsDir = dir;
    const std::string fromFiles = monkeyTrace(options);
    removeTempDataDir(options.dataDir);

    options.dataDir = makeTempDataDir();
    options.soundsDir = "";
    options.builtInSounds = true;
    const std::string fromMemory = monkeyTrace(options);
    removeTempDataDir(options.dataDir);
    removeTempDataDir(dir);

    EXPECT_NE(fromFiles.find(" sound "), std::string::npos);  // the run did make sounds
    EXPECT_EQ(fromMemory, fromFiles);
}

}  // namespace
}  // namespace dk
