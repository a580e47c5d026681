#pragma once
// Lengths of the game's sound clips, read from the WAV headers in the sounds folder. A clip is
// named by its file name without ".wav"; "Sounds/<name>" (the music's resource path) is the same.

#include <map>
#include <string>

namespace dk {

class ClipLibrary {
public:
    explicit ClipLibrary(std::string folder) : m_folder(std::move(folder)) {}
    /// Seconds, or 0 when the clip does not exist (it then plays nothing).
    double length(const std::string& clip);
    /// Path of the clip's file, or "" when the name is not a plain clip name.
    std::string pathOf(const std::string& clip) const;
    const std::string& folder() const { return m_folder; }
    /// Whether the folder holds any clip at all (a missing or empty folder holds none).
    bool holdsClips() const { return folderHoldsClips(m_folder); }
    static bool folderHoldsClips(const std::string& folder);

private:
    std::string m_folder;
    std::map<std::string, double> m_cache;
};

}  // namespace dk
