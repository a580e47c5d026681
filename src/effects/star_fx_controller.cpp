// SPDX-License-Identifier: GPL-3.0-or-later
#include "effects/star_fx_controller.h"

#include "platform/input.h"

namespace dk {

// Runs a countdown that update() advances through revealStep() until isEnd, and that Reset()
// rearms. The static pointer lets other code reach the controller that woke last.
starFxController* starFxController::s_last = nullptr;

// A star effect that has been destroyed reads as none.
starFxController* starFxController::myStarFxController() { return s_last && !s_last->object().destroyed() ? s_last : nullptr; }

starFxController::~starFxController() {
    // A newer controller may have taken s_last since; its entry must survive this one's end.
    if (s_last == this) s_last = nullptr;
}

void starFxController::awake() { s_last = this; }

void starFxController::Reset() {
    // Always the first three stars, whatever the list holds.
    for (size_t i = 0; i < 3 && i < starFX.size(); ++i)
        if (SceneObject* s = starFX[i].get()) s->setActive(false);
    currentEa = 0;
    isEnd = false;
    currentDelay = delay;
}

void starFxController::update() {
    if (!isEnd) revealStep();
    if (engine().input().keyWentDown(keys::Down)) Reset();
}

void starFxController::revealStep() {
    currentDelay -= engine().deltaTime();
    if (currentDelay > 0) return;
    // The end comes one delay after the last star: with ea 3 and delay 0.5, stars show at about
    // 0.5, 1.0 and 1.5 s, and the run ends near 2.0 s.
    if (currentEa == ea) {
        isEnd = true;
        currentEa = 0;
        currentDelay = delay;
        return;
    }
    currentDelay = delay;
    if (currentEa >= 0 && static_cast<size_t>(currentEa) < starFX.size())
        if (SceneObject* s = starFX[static_cast<size_t>(currentEa)].get()) s->setActive(true);
    currentEa += 1;
}

}  // namespace dk
