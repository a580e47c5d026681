#include "app/clip_library.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace dk {

bool ClipLibrary::folderHoldsClips(const std::string& folder) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".wav") return true;
    return false;
}

std::string ClipLibrary::pathOf(const std::string& clip) const {
    std::string name = clip.rfind("Sounds/", 0) == 0 ? clip.substr(7) : clip;
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) return "";
    return m_folder + "/" + name + ".wav";
}

double ClipLibrary::length(const std::string& clip) {
    auto it = m_cache.find(clip);
    if (it != m_cache.end()) return it->second;
    double seconds = 0;
    std::string path = pathOf(clip);
    std::ifstream in(path, std::ios::binary);
    char riff[12];
    if (!path.empty() && in.read(riff, 12) && std::memcmp(riff, "RIFF", 4) == 0 && std::memcmp(riff + 8, "WAVE", 4) == 0) {
        uint32_t byteRate = 0;
        char head[8];
        while (in.read(head, 8)) {
            uint32_t size;
            std::memcpy(&size, head + 4, 4);
            if (std::memcmp(head, "fmt ", 4) == 0) {
                char fmt[16];
                if (!in.read(fmt, 16)) break;
                std::memcpy(&byteRate, fmt + 8, 4);
                in.seekg(static_cast<std::streamoff>(size) - 16, std::ios::cur);
            } else if (std::memcmp(head, "data", 4) == 0) {
                if (byteRate) seconds = static_cast<double>(size) / byteRate;
                break;
            } else {
                in.seekg(size + (size & 1), std::ios::cur);
            }
        }
    }
    m_cache[clip] = seconds;
    return seconds;
}

}  // namespace dk
