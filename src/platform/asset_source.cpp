// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/asset_source.h"

#include "platform/safe_file.h"

namespace dk {

std::optional<std::string> DirectoryAssets::read(std::string_view relativePath) const {
    // Asset paths come from our own data; still, never climb out of the assets folder.
    std::string rel(relativePath);
    if (rel.empty() || rel.front() == '/' || rel.find("..") != std::string::npos) return std::nullopt;
    std::string text;
    if (readWholeFile(m_root + "/" + rel, text, nullptr) != ReadOutcome::Read) return std::nullopt;
    return text;
}

std::optional<std::string> MemoryAssets::read(std::string_view relativePath) const {
    auto it = files.find(std::string(relativePath));
    if (it == files.end()) return std::nullopt;
    return it->second;
}

}  // namespace dk
