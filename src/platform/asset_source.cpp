// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/asset_source.h"

#include <fstream>
#include <sstream>

namespace dk {

std::optional<std::string> DirectoryAssets::read(std::string_view relativePath) const {
    // Asset paths come from our own data; still, never climb out of the assets folder.
    std::string rel(relativePath);
    if (rel.empty() || rel.front() == '/' || rel.find("..") != std::string::npos) return std::nullopt;
    std::ifstream in(m_root + "/" + rel, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<std::string> MemoryAssets::read(std::string_view relativePath) const {
    auto it = files.find(std::string(relativePath));
    if (it == files.end()) return std::nullopt;
    return it->second;
}

}  // namespace dk
