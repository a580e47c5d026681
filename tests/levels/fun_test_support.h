#pragma once
// Shared by the fun-corner tests: a world with the fun-corner scripts, the scene button and a
// stand-in sound service that records which effects were played.

#include <cstdint>
#include <string>
#include <vector>

#include "game/register_scripts.h"
#include "platform/script_registry.h"
#include "platform/testing/test_world.h"
#include "shell/scene_button.h"

namespace dk {

/// Answers PlayEffect_Instance like the game's sound service, and remembers the indices.
struct RecordingSoundManager : Script {
    static std::vector<int32_t>& played() {
        static std::vector<int32_t> list;
        return list;
    }
    void PlayEffect_Instance(int32_t index) { played().push_back(index); }
};

}  // namespace dk

DK_SCRIPT_NAME(dk::RecordingSoundManager);

namespace dk {

/// A test world with the level, side and effect scripts; scenes are written by the test.
struct FunWorld : TestWorld {
    FunWorld() {
        registry.add(ClassBuilder<SceneButton>("SceneButton")
                         .field("targetObject", &SceneButton::targetObject)
                         .handlerNameField("ActionDown", &SceneButton::ActionDown, "targetObject")
                         .handlerNameField("ActionUp", &SceneButton::ActionUp, "targetObject")
                         .field("itemNumber", &SceneButton::itemNumber)
                         .build());
        registry.add(ClassBuilder<RecordingSoundManager>("SoundManager")
                         .handler("PlayEffect_Instance", &RecordingSoundManager::PlayEffect_Instance)
                         .build());
        registerLevelScripts(registry);
        registerSideScripts(registry);
        registerEffectScripts(registry);
        RecordingSoundManager::played().clear();
    }
    static std::vector<int32_t>& sounds() { return RecordingSoundManager::played(); }
};

/// The sound service object, to put first in a fixture's object list.
inline const char* kSoundManagerObject = R"({"name": "SoundManager", "scripts": [{"class": "SoundManager"}]})";

}  // namespace dk
