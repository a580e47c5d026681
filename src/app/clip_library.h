// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lengths of the game's sound clips: read from the WAV headers in the sounds folder (the
// desktop), or given for clips held in memory (the browser build makes its clips at start and
// has no folder). A clip is named by its file name without ".wav"; "Sounds/<name>" (the music's
// resource path) is the same clip.

#include <cstdint>
#include <map>
#include <string>

namespace dk {

class ClipLibrary {
public:
    explicit ClipLibrary(std::string folder) : m_folder(std::move(folder)) {}
    /// A clip held in memory, `samples` 16-bit mono samples at `sampleRate` a second. Its length
    /// is the very double its WAV file's header would give, so both builds trace the same.
    void addClip(const std::string& name, uint32_t samples, uint32_t sampleRate);
    /// Seconds, or 0 when the clip does not exist (it then plays nothing).
    double length(const std::string& clip);
    /// Path of the clip's file, or "" when the name is not a plain clip name.
    std::string pathOf(const std::string& clip) const;
    const std::string& folder() const { return m_folder; }
    /// Whether there is any clip at all: one held in memory, or one in the folder (a missing or
    /// empty folder holds none).
    bool holdsClips() const { return !m_inMemory.empty() || folderHoldsClips(m_folder); }
    static bool folderHoldsClips(const std::string& folder);

    /// The plain clip name ("Sounds/music_tune" -> "music_tune"); "" for a name that could
    /// reach outside the folder or is empty.
    static std::string nameOf(const std::string& clip);

private:
    double lengthFromFile(const std::string& clip) const;

    std::string m_folder;
    std::map<std::string, double> m_inMemory;  ///< by plain name
    std::map<std::string, double> m_cache;     ///< by the name asked for
};

/// Every clip the synthesiser makes, in memory (lengths only: nothing is synthesised).
void addSynthesisedClips(ClipLibrary& clips);

}  // namespace dk
