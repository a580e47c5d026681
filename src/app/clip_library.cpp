// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/clip_library.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "synth/game_clips.h"
#include "synth/synth_basics.h"

namespace dk {

namespace {
/// The one formula for a clip's length, from its WAV header's numbers.
double pcmSeconds(uint32_t dataBytes, uint32_t byteRate) { return static_cast<double>(dataBytes) / byteRate; }
}  // namespace

bool ClipLibrary::folderHoldsClips(const std::string& folder) {
    std::error_code ec;
    // The overload taking an error code turns a missing or unreadable folder into an empty range
    // instead of an exception, so the answer is then false. Subfolders are not searched, and the
    // extension must match in lower case.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".wav") return true;
    return false;
}

std::string ClipLibrary::nameOf(const std::string& clip) {
    // The prefix comes off once, and whatever remains must be a bare name: "Sounds/a/b" leaves
    // "a/b", which the slash test below rejects.
    std::string name = clip.rfind("Sounds/", 0) == 0 ? clip.substr(7) : clip;
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) return "";
    return name;
}

std::string ClipLibrary::pathOf(const std::string& clip) const {
    std::string name = nameOf(clip);
    return name.empty() ? "" : m_folder + "/" + name + ".wav";
}

// Clears the whole cache because a length asked for earlier, even a 0 for an unknown clip, may be
// stored under the bare name or the "Sounds/" one.
void ClipLibrary::addClip(const std::string& name, uint32_t samples, uint32_t sampleRate) {
    m_inMemory[name] = pcmSeconds(samples * 2, sampleRate * 2);  // 16-bit mono, as in the file
    m_cache.clear();
}

// A clip in memory wins over a file of the same name. A 0 is cached too, so a file that appears
// later goes unnoticed until addClip clears the cache.
double ClipLibrary::length(const std::string& clip) {
    auto it = m_cache.find(clip);
    if (it != m_cache.end()) return it->second;
    auto held = m_inMemory.find(nameOf(clip));
    double seconds = held != m_inMemory.end() ? held->second : lengthFromFile(clip);
    m_cache[clip] = seconds;
    return seconds;
}

double ClipLibrary::lengthFromFile(const std::string& clip) const {
    std::string path = pathOf(clip);
    // With an empty folder the path would start at the filesystem root, so no file is tried.
    if (path.empty() || m_folder.empty()) return 0;
    std::ifstream in(path, std::ios::binary);
    char riff[12];
    if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return 0;
    uint32_t byteRate = 0;
    char head[8];
    // Walks the chunks, each a four-letter tag and a 32-bit size, until the data chunk. 88200 data
    // bytes at 88200 bytes a second give 1 second; data met before any fmt chunk gives 0.
    while (in.read(head, 8)) {
        uint32_t size;
        std::memcpy(&size, head + 4, 4);
        if (std::memcmp(head, "fmt ", 4) == 0) {
            char fmt[16];
            if (!in.read(fmt, 16)) break;
            std::memcpy(&byteRate, fmt + 8, 4);
            in.seekg(static_cast<std::streamoff>(size) - 16, std::ios::cur);
        } else if (std::memcmp(head, "data", 4) == 0) {
            return byteRate ? pcmSeconds(size, byteRate) : 0;
        } else {
            // RIFF pads chunks to an even length, so a chunk of 5 bytes is skipped as 6.
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return 0;
}

void addSynthesisedClips(ClipLibrary& clips) {
    for (std::size_t i = 0; i < synth::clipCount(); ++i)
        clips.addClip(synth::clipSpec(i).name, static_cast<uint32_t>(synth::sampleCount(i)), synth::kRate);
}

}  // namespace dk
