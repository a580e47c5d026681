// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A test world holding the game's real shell scenes. The scene files (and the pieces the
// game's scenes include) are copied from the assets folder into memory, so a test can add
// stand-ins for the station scenes (or change a real scene) without touching the files. Every world starts as a fresh run: the process-wide
// state of the shell is reset.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/register_scripts.h"
#include "platform/testing/test_world.h"
#include "shell/game_manager.h"
#include "shell/loading_animation_operations.h"
#include "shell/on_den.h"
#include "shell/sound_manager.h"

namespace dk::test {

inline std::string readAsset(const std::string& path) {
    std::ifstream in(std::string(DK_SOURCE_DIR "/assets/") + path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void resetShellState() {
    GameManager::resetForTests();
    SoundManager::resetForTests();
    OnDen::resetForTests();
    LoadingAnimationOperations::resetForTests();
}

/// An empty scene standing in for a scene another part of the game provides.
inline std::string standInScene(const std::string& name) { return R"({"scene": ")" + name + R"(", "objects": [{"name": "StandIn"}]})"; }

class ShellWorld : public TestWorld {
public:
    ShellWorld() {
        resetShellState();
        registerAllScripts(registry);
        memory.files["scenes/build.json"] = readAsset("scenes/build.json");
        for (const char* s : {"01MainMenu", "02Selection"})
            memory.files[std::string("scenes/") + s + ".json"] = readAsset(std::string("scenes/") + s + ".json");
        for (const char* s : {"03MakeMilkShake", "04MakeJuice", "05FunCorner", "06FruitBoard"})
            memory.files[std::string("scenes/") + s + ".json"] = standInScene(s);
        for (auto& piece : std::filesystem::directory_iterator(DK_SOURCE_DIR "/assets/scenes/pieces"))
            memory.files["scenes/pieces/" + piece.path().filename().string()] =
                readAsset("scenes/pieces/" + piece.path().filename().string());
        // Every other scene of the build too: the selection screen reads them all, for stations.
        for (const auto& s : nlohmann::json::parse(memory.files["scenes/build.json"])) {
            std::string file = "scenes/" + s.get<std::string>() + ".json";
            if (!memory.files.count(file)) memory.files[file] = standInScene(s.get<std::string>());
        }
    }
    ~ShellWorld() { resetShellState(); }

    /// A new run of the game on the same device: fresh process state, the stored settings kept.
    void carrySettingsFrom(const TestWorld& previous) { settings.values = previous.settings.values; }

    /// Edits a scene file before it is loaded.
    template <class F> void editScene(const std::string& name, F edit) {
        auto j = nlohmann::json::parse(memory.files["scenes/" + name + ".json"]);
        edit(j);
        memory.files["scenes/" + name + ".json"] = j.dump();
    }

    /// Presses and releases on an object's on-screen point (a UI button clicks at the release).
    void tap(const std::string& name) {
        Vec2 p = pointOf(obj(name));
        pointerDownAt(p);
        pointerUp();
    }
    Vec2 pointOf(SceneObject& o) {
        Vec2 s = engine().screenPointOf(o);
        return engine().camera().screenToWorld({s.x, s.y, 0}).xy();
    }
    bool active(const std::string& name) { return engine().find(name) != nullptr; }
    int traced(const std::string& line) const { return static_cast<int>(std::count(trace.events.begin(), trace.events.end(), line)); }
    int adCalls(const std::string& call) const { return static_cast<int>(std::count(ads.calls.begin(), ads.calls.end(), call)); }
    int logged(const std::string& line) const { return static_cast<int>(std::count(log.lines.begin(), log.lines.end(), line)); }
    int objectsNamed(const std::string& name) {
        int n = 0;
        for (SceneObject* o : engine().allObjects()) n += o->name() == name && !o->destroyed();
        return n;
    }
    /// Steps until `done` holds; returns the seconds it took, or -1 after `limit` seconds.
    template <class F> double secondsUntil(F done, double limit = 10) {
        double t0 = engine().time();
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            step();
            if (done()) return engine().time() - t0;
        }
        return -1;
    }
};

}  // namespace dk::test
