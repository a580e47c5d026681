// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main menu's controller: banner and switches at start, the one-time privacy-policy
// consent panel, the exit confirmation on the back key, and the menu's link buttons (all of
// the ways out hidden in kiosk mode, where the back key asks nothing; the exit alone where
// quitting would do nothing).

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class MainMenuScriptNew : public Script {
public:
    ObjRef policyPanel;
    ObjRef exitPanel;
    UIImageRef musicBtnImage;
    UIImageRef soundBtnImage;

    void start() override;
    void update() override;

    void PolicyBtn_OnClick();
    /// Stores consent with a double click and leaves the panel up; the scene's accept button
    /// also runs the panel's hide animation, which ends in PolicyTick.
    void PolicyAcceptBtn_OnClick();
    void PolicyTick();
    void Vist_Web_OnClick();
    void RateUsBtn_Onclick();
    void MoreGamesBtn_Onclick();
    void SoundSettings_OnClick();
    void MusicSettings_OnClick();
    void ExitPressed();
    void CheckExitPanel();
    void ExitGame();

private:
    void effect(int32_t index);
    /// In kiosk mode: the exit button, the link buttons, the consent panel's link and the exit
    /// panel's yes go, and the back key leaves the exit panel shut.
    void hideWaysOut();
    /// Where quitting would do nothing: the exit button and the exit panel's yes go (the back
    /// key still opens the panel, with only its no button).
    void hideExit();
};

}  // namespace dk

DK_SCRIPT_NAME(dk::MainMenuScriptNew);
