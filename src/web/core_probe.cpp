// SPDX-License-Identifier: GPL-3.0-or-later
// A small C API over a headless game in the browser module: it starts a scene and runs fixed
// frames, each with its draw list built as a page's frame has, so the module holds the whole
// core and a frame's core work can be timed (in a page, or in node importing the module),
// whatever else the page's own API does.
#include <emscripten/emscripten.h>

#include <memory>
#include <string>

#include "app/game_host.h"
#include "platform/draw_list.h"
#include "platform/input.h"
#include "platform/scene_draw_list.h"
#include "web/embedded_scenes.h"

namespace {

std::unique_ptr<dk::GameHost>& probeHost() {
    static std::unique_ptr<dk::GameHost> host;
    return host;
}

dk::DrawList& probeList() {
    static dk::DrawList list;
    return list;
}

}  // namespace

extern "C" {

/// Starts a game at `scene` ("" = the first of the build): 0 on success, else 1 with the
/// error on stderr.
EMSCRIPTEN_KEEPALIVE int dk_probe_start(const char* scene) {
    auto scenes = std::make_shared<dk::MemoryAssets>();
    dk::addEmbeddedScenes(*scenes);
    dk::HostOptions options;
    options.assets = scenes;
    options.builtInSounds = true;
    options.dataDir = "/tmp/drink-kitchen-probe";
    auto& host = probeHost();
    host = std::make_unique<dk::GameHost>(options, nullptr, nullptr, [] {});
    std::string error = host->start(scene ? scene : "");
    if (!error.empty()) {
        std::fprintf(stderr, "drink-kitchen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

/// Runs `frames` fixed 1/60 s frames with no input, building each one's draw list for a
/// 1280x720 canvas; returns the game's frame count.
EMSCRIPTEN_KEEPALIVE double dk_probe_frames(int frames) {
    dk::DrawList& list = probeList();
    auto& host = probeHost();
    if (!host) return 0;
    dk::InputState input;
    for (int i = 0; i < frames; ++i) {
        host->engine().frame(input);
        (void)host->engine().takeAudioEvents();
        dk::buildSceneDrawList(host->engine(), 1280, 720, list);
    }
    return static_cast<double>(host->engine().frameCount());
}

/// Commands in the last frame's draw list.
EMSCRIPTEN_KEEPALIVE int dk_probe_draw_commands() { return static_cast<int>(probeList().cmds.size()); }

/// The active scene's name ("" before a start).
EMSCRIPTEN_KEEPALIVE const char* dk_probe_scene() {
    static std::string name;
    auto& host = probeHost();
    name = host ? host->engine().activeSceneName() : "";
    return name.c_str();
}

}  // extern "C"
