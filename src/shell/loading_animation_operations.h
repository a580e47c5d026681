// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The loading screen's timeline: 1.5 s after the screen comes up its ad-break overlay is
// switched on, at 3 s its next button. Whatever the ad does, the button comes.

#include <string>
#include <string_view>

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class LoadingAnimationOperations : public Script {
public:
    ObjRef AdsBreak;
    ObjRef NextButton;
    /// Scene for SceneLoad; one for the whole run. No script of the game assigns it.
    static inline std::string LevelToLoad;
    /// Where SceneLoad goes while LevelToLoad is empty: the selection screen, so the
    /// loading screen never traps the player.
    static constexpr const char* kFallbackScene = "02Selection";

    void start() override;
    void BreakTime();
    void EndAnim();
    void SceneLoad();
    void SceneLoadByName(std::string_view sceneName);

    /// Tests only: as at the start of a run.
    static void resetForTests() { LevelToLoad.clear(); }
};

}  // namespace dk

DK_SCRIPT_NAME(dk::LoadingAnimationOperations);
