// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every fuzz harness of the game shares. A harness defines LLVMFuzzerTestOneInput; built
// with clang's libFuzzer (the fuzz preset) it explores, built with replay_main.cpp (any
// compiler, the normal test run) it replays saved inputs: the seeds and the regressions.
//
// A harness stops the process (std::abort, which libFuzzer reports and keeps the input of)
// when a rule of the game does not hold; crashes and sanitizer reports stop it by themselves.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace dk::fuzz {

inline std::string textOf(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

/// Stops the process with `what` when `rule` does not hold.
inline void require(bool rule, const char* what, const std::string& detail = "") {
    if (rule) return;
    std::fprintf(stderr, "fuzz: rule broken: %s%s%s\n", what, detail.empty() ? "" : ": ", detail.c_str());
    std::abort();
}

/// FNV-1a: a seed drawn from the whole input, so every change of it changes what follows.
inline uint64_t hashOf(const uint8_t* data, size_t size) {
    uint64_t h = 0xcbf29ce484222325ULL;
    for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 0x100000001b3ULL;
    return h;
}

}  // namespace dk::fuzz
