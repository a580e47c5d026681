// SPDX-License-Identifier: GPL-3.0-or-later
// Reduced motion changes only the look: every play of tests/plays, run with it, passes and
// makes the same trace (every scene load, sound, contact, stored value) at the same frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "play_run.h"

namespace dk::motion_test {
namespace {

/// The plays that run on the game's own assets (not the stand-in stations'), by file name.
std::vector<std::string> everyPlay() {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(DK_SOURCE_DIR "/tests/plays")) {
        if (entry.path().extension() != ".play") continue;
        std::ifstream in(entry.path());
        std::string line;
        bool fixture = false;
        while (std::getline(in, line))
            if (line == "# fixture: stations") fixture = true;
        if (!fixture) out.push_back(entry.path().filename().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

class SameGame : public ::testing::TestWithParam<std::string> {};

TEST_P(SameGame, ReducedMotionMakesTheSameTraceAtTheSameFrames) {
    PlayRun play{GetParam(), GetParam(), "", ""};
    PlayResult plain = runPlay(play, false, nullptr);
    ASSERT_EQ(plain.exitCode, 0) << plain.failure;
    PlayResult calm = runPlay(play, true, nullptr);
    ASSERT_EQ(calm.exitCode, 0) << calm.failure;
    ASSERT_GT(plain.trace.size(), 0u);
    for (size_t i = 0; i < std::min(plain.trace.size(), calm.trace.size()); ++i) ASSERT_EQ(plain.trace[i], calm.trace[i]) << "event " << i;
    EXPECT_EQ(plain.trace.size(), calm.trace.size());
}

INSTANTIATE_TEST_SUITE_P(EveryPlay, SameGame, ::testing::ValuesIn(everyPlay()), [](const ::testing::TestParamInfo<std::string>& p) {
    std::string name = p.param.substr(0, p.param.size() - 5);  // less ".play"
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
});

}  // namespace
}  // namespace dk::motion_test
