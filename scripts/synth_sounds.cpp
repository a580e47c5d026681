// SPDX-License-Identifier: GPL-3.0-or-later
// synth_sounds: writes every sound effect and the music of Drink Kitchen as WAV files.
//
//   synth_sounds OUT_DIR        writes every clip as a 16-bit PCM mono 44100 Hz WAV file
//   synth_sounds --check DIR    prints each clip's length, peak and edges; fails on a problem
//   synth_sounds --fingerprints [FILE]
//                               prints each clip's sample count and a hash of its samples, or
//                               compares them with FILE (scripts/clip_fingerprints.txt): every
//                               build, the browser's included, must make the same bytes
//
// The clips themselves are made by the synthesiser library (src/synth), which the browser build
// runs at start instead of reading files. scripts/sounds.md lists the clips and their uses.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "synth/buffer_ops.h"
#include "synth/game_clips.h"
#include "synth/synth_basics.h"
#include "synth/wav.h"

namespace {

using namespace dk::synth;

bool writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

bool readWav(const std::filesystem::path& path, std::vector<std::int16_t>& pcm, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return error = "missing", false;
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return decodeWav(bytes, pcm, error);
}

// ---------------------------------------------------------------------------------------------
// Check mode

constexpr double kMaxPeakDb = -1.0;
constexpr int kMaxEdge = 8;  // a one-shot must begin and end within this many steps of silence

// Fails a loop whose wrap-around bends harder than nearly any point inside it: a click shows as
// a spike in the second difference (the curve's bend), whatever the waveform's slope there.
bool loopJoinIsSmooth(const std::vector<std::int16_t>& pcm, int& bend, int& typical) {
    const std::size_t n = pcm.size();
    auto bendAt = [&](std::size_t i) {  // second difference around sample i, wrapping round
        return std::abs(pcm[(i + 1) % n] - 2 * pcm[i] + pcm[(i + n - 1) % n]);
    };
    std::vector<int> bends;
    bends.reserve(n);
    for (std::size_t i = 1; i + 1 < n; ++i) bends.push_back(bendAt(i));
    auto at = bends.begin() + static_cast<std::ptrdiff_t>(bends.size() * 999 / 1000);
    std::nth_element(bends.begin(), at, bends.end());
    typical = *at;
    bend = std::max(bendAt(n - 1), bendAt(0));
    return bend <= std::max(typical, kMaxEdge);
}

int check(const std::filesystem::path& dir) {
    int failures = 0;
    std::printf("%-22s %9s %9s %9s %9s  %-24s %s\n", "file", "seconds", "expected", "peak dB", "loud dB", "edges", "result");
    for (std::size_t index = 0; index < clipCount(); ++index) {
        const ClipSpec& clip = clipSpec(index);
        const std::string file = std::string(clip.name) + ".wav";
        std::vector<std::int16_t> pcm;
        std::string error;
        if (!readWav(dir / file, pcm, error) || pcm.size() < 2) {
            std::printf("%-22s %s\n", file.c_str(), error.empty() ? "too short" : error.c_str());
            ++failures;
            continue;
        }
        Buffer sound(pcm.size());
        for (std::size_t i = 0; i < pcm.size(); ++i) sound[i] = pcm[i] / 32767.0;
        const double peakDb = gainToDb(peakOf(sound));
        const double loudDb = gainToDb(loudnessOf(sound));
        std::vector<std::string> problems;
        if (pcm.size() != sampleCount(index)) problems.push_back("length");
        if (peakDb > kMaxPeakDb) problems.push_back("peak");
        char edges[64];
        if (clip.kind == ClipKind::Loop) {
            int bend = 0, typical = 0;
            if (!loopJoinIsSmooth(pcm, bend, typical)) problems.push_back("loop click");
            std::snprintf(edges, sizeof edges, "join bend %d (p99.9 %d)", bend, typical);
        } else {
            const int first = std::abs(static_cast<int>(pcm.front()));
            const int last = std::abs(static_cast<int>(pcm.back()));
            if (first > kMaxEdge || last > kMaxEdge) problems.push_back("edge click");
            std::snprintf(edges, sizeof edges, "start %d end %d", first, last);
        }
        std::string result = problems.empty() ? "ok" : "FAIL:";
        for (const std::string& p : problems) result += " " + p;
        std::printf("%-22s %9.3f %9.3f %9.2f %9.2f  %-24s %s\n", file.c_str(), timeOf(pcm.size()), clip.seconds, peakDb, loudDb, edges,
                    result.c_str());
        if (!problems.empty()) ++failures;
    }
    std::printf("%s\n", failures == 0 ? "all clips ok" : "some clips FAILED");
    return failures == 0 ? 0 : 1;
}

// ---------------------------------------------------------------------------------------------
// Fingerprints

// FNV-1a over the samples' little-endian bytes.
std::uint64_t fingerprint(const std::vector<std::int16_t>& pcm) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (std::int16_t s : pcm)
        for (int byte = 0; byte < 2; ++byte) {
            hash ^= (static_cast<std::uint64_t>(static_cast<std::uint16_t>(s)) >> (8 * byte)) & 0xFFu;
            hash *= 0x100000001b3ull;
        }
    return hash;
}

std::string fingerprintLine(std::size_t index) {
    char line[96];
    std::snprintf(line, sizeof line, "%s %zu %016llx", clipSpec(index).name, sampleCount(index),
                  static_cast<unsigned long long>(fingerprint(synthesise(index))));
    return line;
}

int fingerprints(const char* expectedFile) {
    if (!expectedFile) {
        for (std::size_t index = 0; index < clipCount(); ++index) std::printf("%s\n", fingerprintLine(index).c_str());
        return 0;
    }
    std::ifstream in(expectedFile);
    if (!in) {
        std::fprintf(stderr, "synth_sounds: cannot read %s\n", expectedFile);
        return 1;
    }
    std::vector<std::string> expected;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') expected.push_back(line);
    int failures = 0;
    for (std::size_t index = 0; index < clipCount(); ++index) {
        const std::string got = fingerprintLine(index);
        const bool known = index < expected.size() && expected[index] == got;
        std::printf("%-48s %s\n", got.c_str(), known ? "ok" : "DIFFERENT");
        if (!known) ++failures;
    }
    if (expected.size() != clipCount()) {
        std::printf("%s lists %zu clips, the synthesiser has %zu\n", expectedFile, expected.size(), clipCount());
        ++failures;
    }
    std::printf("%s\n", failures == 0 ? "every clip has its fingerprint"
                                      : "some clips differ: a recipe changed (update the file on purpose) or this "
                                        "build computes differently");
    return failures == 0 ? 0 : 1;
}

int writeAll(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "synth_sounds: cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
        return 1;
    }
    for (std::size_t index = 0; index < clipCount(); ++index) {
        const std::filesystem::path path = dir / (std::string(clipSpec(index).name) + ".wav");
        if (!writeFile(path, encodeWav(synthesise(index)))) {
            std::fprintf(stderr, "synth_sounds: cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    std::printf("synth_sounds: wrote %zu clips to %s\n", clipCount(), dir.string().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "--check") return check(args[1]);
    if (args.size() <= 2 && !args.empty() && args[0] == "--fingerprints") return fingerprints(args.size() == 2 ? args[1].c_str() : nullptr);
    if (args.size() == 1 && !args[0].starts_with("-")) return writeAll(args[0]);
    std::fprintf(stderr,
                 "usage: synth_sounds OUT_DIR        write every clip as a WAV file\n"
                 "       synth_sounds --check DIR    print length and peak of each clip, fail on problems\n"
                 "       synth_sounds --fingerprints [FILE]\n"
                 "                                   print (or compare with FILE) each clip's sample hash\n");
    return 2;
}
