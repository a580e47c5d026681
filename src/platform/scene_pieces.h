// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pieces: scene data shared between scenes. An entry of a scene's "objects", "templates" or an
// object's "children" written {"include": "pieces/<name>.json", ...} stands for the object of
// that file (under scenes/pieces/), changed by the entry's overrides; a piece may include
// pieces itself. The expansion rewrites the scene's JSON before the scene reader sees it, so
// ids, references and every check work on a plain scene; it remembers where each part of the
// result was written, so that a message can name the piece and the path inside it.
//
// Entry keys: "include"; "id" (the piece's object takes it, every other id X inside the piece
// becomes "<id>.X", references to them follow); "name", "position", "active" (of the piece's
// object); "fields" {"Class" or "Child/Path:Class": {"field": value}} (script fields, by class);
// "set" {"key.path" or "Child/Path:key.path": value} (any value the piece has, e.g.
// "DrinkRays:position", "animator.clips[0].tracks.x"); "comment". Override values are written
// in the including file: their references name its ids. References inside a piece to ids it
// does not have name ids of the file that includes it.

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace dk {

class AssetSource;
class ScriptRegistry;

class ScenePieces {
public:
    /// Pieces are read from `assets` ("scenes/pieces/..."); `registry` knows the fields an
    /// override may set.
    ScenePieces(const AssetSource& assets, const ScriptRegistry& registry) : m_assets(assets), m_registry(registry) {}

    /// Replaces every include entry of `scene` (a scene file's root) by its piece. "" when all
    /// went well, else "<where>: expected <what>" (`where` as below).
    std::string expand(nlohmann::json& scene);

    /// Where the value at JSON path `path` of the expanded scene was written: the path itself
    /// when the scene wrote it, else the chain of includes down to it,
    /// "$.objects[3] > pieces/a.json: $.children[0].sprite".
    std::string where(const std::string& path) const;

    /// At most this many included pieces in one scene, nested ones counted.
    static constexpr int kMaxPieces = 1000;

private:
    struct Target {
        nlohmann::json* object;
        std::string path;              ///< its path in the expanded scene
        std::vector<size_t> children;  ///< the child indexes down to it
    };

    void expandList(nlohmann::json& list, const std::string& path);
    void expandChildren(nlohmann::json& object, const std::string& path);
    nlohmann::json included(const nlohmann::json& entry, const std::string& at);
    const nlohmann::json& load(const std::string& piece, const std::string& entryWhere);
    // `at`: the piece's object in the expanded scene; `written`: where the override was written.
    void overrideFields(nlohmann::json& piece, const nlohmann::json& fields, const std::string& at, const std::string& written,
                        const std::string& pieceName);
    void overrideValues(nlohmann::json& piece, const nlohmann::json& values, const std::string& at, const std::string& written,
                        const std::string& pieceName);
    Target child(nlohmann::json& piece, const std::string& childPath, const std::string& at, const std::string& written,
                 const std::string& pieceName);
    /// From now on, what lies at `path` of the expanded scene was written at `origin`.
    void record(const std::string& path, const std::string& origin);

    const AssetSource& m_assets;
    const ScriptRegistry& m_registry;
    std::vector<std::pair<std::string, nlohmann::json>> m_loaded;  ///< each piece read once a scene
    std::vector<std::string> m_including;                          ///< the pieces being expanded, outermost first
    std::vector<std::pair<std::string, std::string>> m_origins;    ///< expanded path, where it was written
    int m_count = 0;
};

}  // namespace dk
