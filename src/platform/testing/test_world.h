// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A whole engine with recording services, for tests: scenes from memory or from the game's
// own assets folder, frames stepped by hand, a pointer to press and drag.

#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/testing/fakes.h"

namespace dk {

class TestWorld {
public:
    /// With `assetsDir` empty, scenes come from `memory.files`.
    explicit TestWorld(std::string assetsDir = "");
    ~TestWorld();

    ScriptRegistry registry;
    MemoryAssets memory;
    MemorySettings settings;
    RecordingAds ads;
    RecordingLinks links;
    RecordingLog log;
    RecordingTrace trace;
    bool quitAsked = false;
    /// Kiosk mode for the engine built next (set before engine() or load()).
    bool kiosk = false;
    /// Whether quitting can end the run, for the engine built next.
    bool canQuit = true;

    /// Builds the engine (call after adding classes to `registry` and files to `memory`).
    Engine& engine();
    /// Writes `json` as scene `name` and loads it; fails the test on a load error.
    void loadSceneText(const std::string& name, const std::string& json);
    void load(const std::string& name);

    void step(int frames = 1);
    void seconds(double s);
    InputState input;
    /// Pointer helpers in world coordinates.
    void pointerDownAt(Vec2 world);
    void pointerMoveTo(Vec2 world);
    void pointerUp();
    void pressKey(int code);

    SceneObject& obj(const std::string& name);
    /// The first object of that name, active or not (throws when there is none).
    SceneObject& any(const std::string& name);

private:
    std::unique_ptr<AssetSource> m_dir;
    std::unique_ptr<Engine> m_engine;
};

}  // namespace dk
