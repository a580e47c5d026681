// SPDX-License-Identifier: GPL-3.0-or-later
// The scene reader on any text, with the game's pieces to include: it returns a message
// naming the file and a JSON path, or a complete scene; it never throws, crashes or reads out
// of bounds. Random bytes seldom nest deeply, so some inputs are also read again with their
// objects sunk under a chain of parents, past the reader's depth limit and short of it: a
// scene that loads is never nested past it, and one that is says so.
#include <nlohmann/json.hpp>

#include <vector>

#include "game_pieces.h"
#include "game_scripts.h"
#include "harness.h"
#include "platform/scene_reader.h"
#include "platform/script_registry.h"

namespace {

constexpr int kMaxNesting = 64;  // as the reader allows

/// How deep the objects of `def` go, counting its own as 1 (templates too).
int depthOf(const dk::SceneDef& def) {
    std::vector<std::pair<const dk::ObjectDef*, int>> todo;
    for (auto& o : def.objects) todo.push_back({o.get(), 1});
    for (auto& [id, t] : def.templates) todo.push_back({t.get(), 1});
    int deepest = 0;
    while (!todo.empty()) {
        auto [o, d] = todo.back();
        todo.pop_back();
        deepest = std::max(deepest, d);
        for (auto& c : o->children) todo.push_back({c.get(), d + 1});
    }
    return deepest;
}

void readAndCheck(const std::string& text) {
    dk::SceneDef def;
    std::string error = dk::readSceneDef("scenes/Fuzz.json", text, dk::fuzz::gameScripts(), dk::fuzz::gamePieces(), def);
    if (!error.empty()) dk::fuzz::require(error.rfind("scenes/Fuzz.json: $", 0) == 0, "a load error names the file and a JSON path", error);
    else dk::fuzz::require(depthOf(def) <= kMaxNesting, "a scene that loads is nested at most 64 deep");
}

/// `text`'s objects under `levels` parents, when it is a scene with a list of objects.
std::string sunk(const std::string& text, int levels) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("objects") || !j["objects"].is_array()) return "";
    std::string objects = j["objects"].dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string out = R"({"objects": [)";
    for (int i = 0; i < levels; ++i) out += R"({"name": "P", "children": [)";
    out += objects;
    for (int i = 0; i < levels; ++i) out += "]}";
    return out + "]}";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = dk::fuzz::textOf(data, size);
    readAndCheck(text);
    uint64_t h = dk::fuzz::hashOf(data, size);
    if (h % 8 == 0) {
        // Around the limit, where an off-by-one would show, and far past it.
        int levels = h / 8 % 2 ? 56 + static_cast<int>(h / 16 % 16) : 200 + static_cast<int>(h / 16 % 800);
        std::string deep = sunk(text, levels);
        if (!deep.empty()) readAndCheck(deep);
    }
    return 0;
}
