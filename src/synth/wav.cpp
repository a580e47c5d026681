// SPDX-License-Identifier: GPL-3.0-or-later
#include "synth/wav.h"

#include "synth/synth_basics.h"

namespace dk::synth {

namespace {

// Turns 16-bit samples into WAV bytes and back, handling numbers low byte first by shifts, so the
// host's byte order doesn't matter. The encoder puts a fixed 44-byte header before the samples.
// The decoder walks the chunks and accepts just that sample format, wherever the chunks lie.
void putLe(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

// Checks no bounds: callers ensure at + size fits in bytes. Going through unsigned char stops
// bytes from 0x80 up sign-extending over the higher ones.
std::uint32_t getLe(std::string_view bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)])) << (8 * i);
    return value;
}

}  // namespace

std::string encodeWav(std::span<const std::int16_t> pcm) {
    const auto dataSize = static_cast<std::uint32_t>(pcm.size() * 2);
    std::string bytes = "RIFF";
    bytes.reserve(44 + dataSize);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36.
    putLe(bytes, 36 + dataSize, 4);
    bytes += "WAVEfmt ";
    putLe(bytes, 16, 4);         // fmt chunk size
    putLe(bytes, 1, 2);          // PCM
    putLe(bytes, 1, 2);          // mono
    putLe(bytes, kRate, 4);      // sample rate
    putLe(bytes, kRate * 2, 4);  // bytes per second
    putLe(bytes, 2, 2);          // bytes per frame
    putLe(bytes, 16, 2);         // bits per sample
    bytes += "data";
    putLe(bytes, dataSize, 4);
    for (std::int16_t s : pcm) putLe(bytes, static_cast<std::uint16_t>(s), 2);
    return bytes;
}

// pcm changes only on success, error only on failure.
bool decodeWav(std::string_view bytes, std::vector<std::int16_t>& pcm, std::string& error) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return error = "not a RIFF WAVE file", false;
    bool formatOk = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(bytes.substr(at, 4));
        const std::size_t size = getLe(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        // The loop condition keeps body within bytes, so this subtraction can't wrap, while body +
        // size might with a 32-bit size_t.
        if (size > bytes.size() - body) return error = "truncated chunk " + id, false;
        if (id == "fmt " && size >= 16) {
            formatOk = getLe(bytes, body, 2) == 1 && getLe(bytes, body + 2, 2) == 1 && getLe(bytes, body + 4, 4) == kRate &&
                       getLe(bytes, body + 14, 2) == 16;
            if (!formatOk) return error = "not 16-bit PCM mono 44100 Hz", false;
        } else if (id == "data") {
            if (!formatOk) return error = "data before fmt", false;
            pcm.resize(size / 2);
            for (std::size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<std::int16_t>(getLe(bytes, body + 2 * i, 2));
            return true;
        }
        // Chunks are padded to even length: a 5-byte body at 20 puts the next header at 26.
        at = body + size + (size & 1u);
    }
    return error = "no data chunk", false;
}

}  // namespace dk::synth
