// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Creates the background sound object "SoundBG" once per run: a quiet looping clip loaded from
// "Sounds/" + SoundName, kept across scene loads. Coming back to its scene creates no second one.

#include <string>

#include "platform/engine.h"
#include "platform/script.h"

namespace dk {

class OnDen : public Script {
public:
    std::string SoundName;                      ///< clip name, e.g. "kitchen_ambience"
    static inline bool IsSoundCreated = false;  ///< one for the whole run

    void awake() override;

    /// Tests only: as at the start of a run.
    static void resetForTests() { IsSoundCreated = false; }
};

}  // namespace dk

DK_SCRIPT_NAME(dk::OnDen);
