// SPDX-License-Identifier: GPL-3.0-or-later
// scene_pictures: the pictures each scene of the build may show (with those of the overlay
// drawn over any scene), read from the scene files by the game's own rule
// (platform/scene_pictures.h), and those the page's first second shows on a first visit (the
// game played as the page plays it, untouched). scripts/web_page.py writes these into
// index.html: a first visit fetches them while the module downloads.
//
//   scene_pictures ASSETS_DIR OUT.json
//     writes {"scenes": [...], "pictures": {scene: [...]}, "firstSecond": [...]}

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/overlay.h"
#include "app/page_game.h"
#include "game/register_scripts.h"
#include "platform/asset_source.h"
#include "platform/scene_pictures.h"
#include "platform/scene_reader.h"
#include "platform/script_registry.h"

namespace {

/// The pictures a first visit's page draws in its first second at 1280x720.
std::vector<std::string> firstSecond(const std::string& assetsDir, std::string* error) {
    dk::MemoryTextStorage storage;  // nothing stored: a first visit
    dk::PageServices services;
    services.storage = &storage;
    services.assetsDir = assetsDir;
    services.warn = [](const std::string&) {};
    double now = 10;
    dk::PageGame game(dk::PageOptions{}, services, now);
    game.resize(1280, 720);
    *error = game.start();
    std::vector<std::string> shown;
    if (!error->empty()) return shown;
    for (int i = 0; i <= dk::Engine::kFrameRate; ++i) {
        if (i > 0) now += dk::Engine::kFrameTime;
        game.frame(now);
        const dk::DrawList& list = game.drawList();
        for (const dk::DrawCmd& c : list.cmds)
            if (c.kind == dk::DrawKind::Image && std::find(shown.begin(), shown.end(), list.str(c)) == shown.end())
                shown.push_back(list.str(c));
    }
    std::sort(shown.begin(), shown.end());
    return shown;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: scene_pictures ASSETS_DIR OUT.json\n");
        return 2;
    }
    dk::ScriptRegistry registry;
    dk::registerAllScripts(registry);
    dk::DirectoryAssets assets(argv[1]);
    auto list = assets.read("scenes/build.json");
    nlohmann::json names = list ? nlohmann::json::parse(*list, nullptr, false) : nlohmann::json();
    if (!names.is_array()) {
        std::fprintf(stderr, "scene_pictures: %s/scenes/build.json: expected a list of scene names\n", argv[1]);
        return 1;
    }
    nlohmann::json out = {{"scenes", names}, {"pictures", nlohmann::json::object()}};
    for (const auto& name : names) {
        const std::string scene = name.is_string() ? name.get<std::string>() : "";
        const std::string file = "scenes/" + scene + ".json";
        auto text = assets.read(file);
        dk::SceneDef def;
        std::string error = text ? dk::readSceneDef(file, *text, registry, assets, def) : file + ": no such scene file";
        if (!error.empty()) {
            std::fprintf(stderr, "scene_pictures: %s\n", error.c_str());
            return 1;
        }
        out["pictures"][scene] = dk::withOverlayPictures(dk::scenePictures(def));
    }
    std::string error;
    out["firstSecond"] = firstSecond(argv[1], &error);
    if (!error.empty()) {
        std::fprintf(stderr, "scene_pictures: the first scene: %s\n", error.c_str());
        return 1;
    }
    std::ofstream f(argv[2], std::ios::binary);
    f << out.dump(1) << '\n';
    if (!f) {
        std::fprintf(stderr, "scene_pictures: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
