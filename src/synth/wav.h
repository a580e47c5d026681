// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// WAV files of the clips: the canonical 44-byte header, then the samples, all little-endian.
// Bytes only; the files themselves are the caller's.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dk::synth {

/// A whole 16-bit PCM mono WAV file at kRate.
std::string encodeWav(std::span<const std::int16_t> pcm);
/// Reads a 16-bit PCM mono kRate WAV file; false, with the reason in `error`, for anything else.
bool decodeWav(std::string_view bytes, std::vector<std::int16_t>& pcm, std::string& error);

}  // namespace dk::synth
