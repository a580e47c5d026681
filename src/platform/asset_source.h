// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the game's data files (scenes, build list) by path relative to the assets folder.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace dk {

class AssetSource {
public:
    virtual ~AssetSource() = default;
    virtual std::optional<std::string> read(std::string_view relativePath) const = 0;
};

/// Files under a folder of the disk.
class DirectoryAssets : public AssetSource {
public:
    explicit DirectoryAssets(std::string root) : m_root(std::move(root)) {}
    std::optional<std::string> read(std::string_view relativePath) const override;
    const std::string& root() const { return m_root; }

private:
    std::string m_root;
};

/// Files held in memory, by path relative to the assets folder: the scenes compiled into the
/// browser module (it has no disk of its own), or scene files written inline by a test.
class MemoryAssets : public AssetSource {
public:
    std::optional<std::string> read(std::string_view relativePath) const override;
    std::map<std::string, std::string> files;
};

}  // namespace dk
