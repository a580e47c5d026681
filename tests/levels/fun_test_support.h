// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the fun-corner tests: a world with every script of the game and a small sound
// service whose effects can be read back from the trace.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/register_scripts.h"
#include "platform/script_registry.h"
#include "platform/testing/test_world.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"

namespace dk {

/// The sound service object, to put in a fixture's object list: effect i plays clip kClips[i].
inline const char* kSoundManagerObject = R"({"name": "SoundManager", "children": [
    {"id": "fx0", "name": "Fx0", "audio": {}}, {"id": "fx1", "name": "Fx1", "audio": {}},
    {"id": "fx2", "name": "Fx2", "audio": {}}, {"id": "fx3", "name": "Fx3", "audio": {}},
    {"id": "fx4", "name": "Fx4", "audio": {}}],
  "scripts": [{"class": "SoundManager", "fields": {
    "EffectsSource": [{"ref": "fx0"}, {"ref": "fx1"}, {"ref": "fx2"}, {"ref": "fx3"}, {"ref": "fx4"}],
    "audioClips": ["click", "select", "complete", "spare", "link"]}}]})";

struct FunWorld : TestWorld {
    /// With `assetsDir` the game's own scenes can be loaded.
    explicit FunWorld(std::string assetsDir = "") : TestWorld(std::move(assetsDir)) {
        SoundManager::resetForTests();
        GameManager::resetForTests();
        registerAllScripts(registry);
    }
    /// Effect indices played so far, read from the trace.
    std::vector<int32_t> sounds() const {
        static const char* kClips[] = {"click", "select", "complete", "spare", "link"};
        std::vector<int32_t> out;
        for (const std::string& e : trace.events)
            for (int32_t i = 0; i < 5; ++i)
                if (e == std::string("sound ") + kClips[i]) out.push_back(i);
        return out;
    }
};

}  // namespace dk
