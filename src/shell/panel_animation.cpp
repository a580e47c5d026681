// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/panel_animation.h"

#include "shell/sound_effect.h"

namespace dk {

// Show and Hide switch the panel, or this object when none is set, but the hide clip is sought on
// this object's own animator. Hide leads to Hidden, through the clip's event or directly.
SceneObject* PanelAnimation::target() {
    SceneObject* p = panel.get();
    return p ? p : &object();
}

void PanelAnimation::click() {
    if (clickEffect >= 0) playSoundEffect(clickEffect);
}

void PanelAnimation::Show() {
    click();
    target()->setActive(true);
}

void PanelAnimation::Hide() {
    click();
    Animator* a = object().animator();
    bool hasClip = false;
    if (a)
        for (auto& c : a->clips) hasClip = hasClip || c.name == hideClip;
    if (!hasClip || !object().activeInWorld()) {
        Hidden();  // nothing to animate: go at once
        return;
    }
    a->play(hideClip);
}

void PanelAnimation::Hidden() {
    SceneObject* t = onHidden.get();
    // With a handler to tell, the panel stays on unless that handler switches it off.
    if (t && !onHiddenHandler.empty()) engine().sendToScripts(*t, onHiddenHandler);
    else target()->setActive(false);
}

}  // namespace dk
