// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/scene_button.h"

#include "shell/game_manager.h"

namespace dk {

// Turns a press and its release into handler calls on the scripts of another object. The press
// notes the hold and the current scale; the release does nothing without a noted hold.
void SceneButton::onPointerDown() {
    if (!enabled()) return;
    m_held = true;
    m_scale = object().localScale();
    object().setLocalScale(m_scale * pressScale);
    if (!pressSound.empty()) engine().playSound(pressSound);
    SceneObject* target = targetObject.get();
    if (target && !ActionDown.empty()) {
        // Written before the call, so that a handler reading gm already finds this button.
        GameManager::Instance().gm = ObjRef(&object());
        engine().sendToScripts(*target, ActionDown);
    }
}

void SceneButton::onPointerUp() {
    if (!m_held) return;
    m_held = false;
    // Comes before the checks below, so a button switched off while held still regains its size.
    object().setLocalScale(m_scale);
    if (!enabled() || !object().activeInWorld()) return;
    if (!engine().contains(object(), engine().input().pointerScreen())) return;
    SceneObject* target = targetObject.get();
    if (!target || ActionUp.empty()) return;
    if (itemNumber != 0) engine().sendToScripts(*target, ActionUp, HandlerArg(itemNumber));
    else engine().sendToScripts(*target, ActionUp);
}

}  // namespace dk
