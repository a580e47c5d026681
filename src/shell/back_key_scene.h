// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The back key's one rule on every screen: it goes up one level. A station and the fun corner
// go to the selection screen, the fruit board to the selection screen or the fun corner,
// whichever the child came from, an activity (its reward panel too) to the fun
// corner, the selection screen to the main menu, whose own script opens its exit panel. A
// screen that goes on by itself (the loading screen) holds the key while it shows: objects
// tagged kHoldsBackKeyTag. The window's own overlays (the grown-ups' gate, an ad card) take the
// key before the game sees it.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/script.h"

namespace dk {

inline constexpr const char* kHoldsBackKeyTag = "HoldsBackKey";

/// True when the back key went down this frame and no active object holds it: the screen's
/// back handler should act.
bool backKeyGoesUp(Engine& engine);

/// The back key on a screen without an exit panel: a click, then up to `sceneName`, or back
/// to the screen the player came from when that is one of `backTo` (a screen reached from two
/// places goes back the way the child came).
class BackKeyScene : public Script {
public:
    std::string sceneName;
    int32_t clickEffect = 0;  ///< sound service effect; -1 none
    std::vector<std::string> backTo;

    /// Where the key leads now.
    const std::string& target();

    void update() override;
};

}  // namespace dk

DK_SCRIPT_NAME(dk::BackKeyScene);
