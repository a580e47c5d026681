// SPDX-License-Identifier: GPL-3.0-or-later
// A whole scene load of any text, with every script and piece of the game, then a few random
// taps, drags, back keys and waits through the player's input path (the monkey, seeded from
// the input). A scene that does not load is fine; one that loads must run without a crash, a
// sanitizer report or an exception. Failed engine checks are allowed: they are the engine's
// safe answer to a scene that asks for something odd.
#include <cstdio>

#include "app/play/monkey.h"
#include "game_pieces.h"
#include "game_scripts.h"
#include "harness.h"
#include "platform/check.h"
#include "platform/engine.h"
#include "platform/testing/fakes.h"
#include "shell/game_manager.h"
#include "shell/loading_animation_operations.h"
#include "shell/on_den.h"
#include "shell/sound_manager.h"

namespace {
using dk::fuzz::gameScripts;

// Random events after the load: enough for taps, drags and a scene's first timed steps.
constexpr int kEvents = 8;

/// Passes the engine's trace on to the monkey, which is made only once the scene has loaded.
struct TraceRelay : dk::TraceSink {
    dk::TraceSink* to = nullptr;
    void event(std::string_view event, std::string_view details) override {
        if (to) to->event(event, details);
    }
};

/// What the game keeps for the whole process, cleared between inputs as between test cases.
void forgetTheRun() {
    dk::GameManager::resetForTests();
    dk::SoundManager::resetForTests();
    dk::OnDen::resetForTests();
    dk::LoadingAnimationOperations::resetForTests();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::FILE* nowhere = std::fopen("/dev/null", "w");
    dk::setCheckQuiet(true);
    forgetTheRun();
    dk::MemoryAssets assets;
    assets.files = dk::fuzz::gamePieces().files;
    assets.files["scenes/build.json"] = R"(["Fuzz"])";
    assets.files["scenes/Fuzz.json"] = dk::fuzz::textOf(data, size);
    dk::MemorySettings settings;
    dk::RecordingAds ads;
    dk::RecordingLinks links;
    dk::RecordingLog log;
    TraceRelay trace;
    dk::EngineServices services;
    services.settings = &settings;
    services.ads = &ads;
    services.links = &links;
    services.log = &log;
    services.trace = &trace;
    services.clipLength = [](const std::string& clip) { return clip.empty() ? 0.0 : 0.5; };
    {
        dk::Engine engine(gameScripts(), assets, services);
        engine.loadBuildList();
        std::string error;
        if (engine.loadSceneNow("Fuzz", &error)) {
            dk::Monkey monkey(engine, dk::fuzz::hashOf(data, size), nowhere);
            trace.to = &monkey;
            monkey.run(kEvents);
        }
    }
    forgetTheRun();
    return 0;
}
