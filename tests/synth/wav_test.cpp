// SPDX-License-Identifier: GPL-3.0-or-later
// WAV bytes of the clips: what is written reads back the same, and anything else is refused
// with a reason instead of read as noise.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "synth/wav.h"

namespace dk::synth {
namespace {

// Stores v lowest byte first over four bytes that must already exist in s, so the length stays the
// same. 48000 is 0xBB80 and becomes 80 BB 00 00.
void putU32(std::string& s, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

TEST(Wav, WrittenSamplesReadBack) {
    // Both ends of the 16-bit range and both signs are here, so a lost sign or swapped bytes would
    // show.
    const std::vector<std::int16_t> pcm = {0, 1, -1, 32767, -32768, 1234, -4321};
    const std::string bytes = encodeWav(pcm);
    EXPECT_EQ(bytes.size(), 44 + 2 * pcm.size());
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    std::vector<std::int16_t> back;
    std::string error;
    ASSERT_TRUE(decodeWav(bytes, back, error)) << error;
    EXPECT_EQ(back, pcm);
}

TEST(Wav, ForeignOrBrokenFilesAreRefusedWithAReason) {
    const std::string good = encodeWav(std::vector<std::int16_t>(10, 7));
    auto stereo = good;
    // Changes the low byte of the channel count; the high byte is already 0, so the field reads 2.
    stereo[22] = 2;
    auto otherRate = good;
    putU32(otherRate, 24, 48000);
    // The data chunk still declares 20 bytes, but only 16 follow.
    auto truncated = good.substr(0, good.size() - 4);
    // Keeps the 12-byte RIFF header, then puts the data chunk ahead of the 24-byte fmt chunk.
    auto dataFirst = good.substr(0, 12) + good.substr(36) + good.substr(12, 24);
    auto noData = good.substr(0, 36);
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    };
    // The AVI entry passes its length because its zero bytes would otherwise end the string early.
    const Case cases[] = {
        {"empty", "", "not a RIFF WAVE file"},
        {"another format", std::string("RIFF\x04\0\0\0AVI LIST", 16), "not a RIFF WAVE file"},
        {"stereo", stereo, "not 16-bit PCM mono 44100 Hz"},
        {"48 kHz", otherRate, "not 16-bit PCM mono 44100 Hz"},
        {"cut short", truncated, "truncated chunk data"},
        {"data before its format", dataFirst, "data before fmt"},
        {"no samples", noData, "no data chunk"},
    };
    for (const Case& c : cases) {
        std::vector<std::int16_t> pcm;
        std::string error;
        EXPECT_FALSE(decodeWav(c.bytes, pcm, error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
}

}  // namespace
}  // namespace dk::synth
