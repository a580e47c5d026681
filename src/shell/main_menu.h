// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The older menu script: a play button that springs into place, two links, and a music on/off
// pair that stops and restarts the background sound object "SoundBG" directly.

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class MainMenu : public Script {
public:
    ObjRef PlayBtn;
    ObjRef VolOn;   ///< shown while music plays; pressing it stops the music
    ObjRef VolOff;  ///< shown while music is stopped; pressing it restarts it

    void start() override;
    void PlayBtnPress();
    void RateUSBtn();
    void privacybtn();
    void VolOnPressed();
    void VolOffPressed();
};

}  // namespace dk

DK_SCRIPT_NAME(dk::MainMenu);
