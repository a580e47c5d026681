// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plays star effects: clears every effect object (tag "Effects"), adds a background effect if
// one is chosen, creates the chosen star effect and tells it how many stars to reveal. The
// Changed* handlers are bound to controls in the scene.

#include <cstdint>
#include <vector>

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class vfxController : public Script {
public:
    std::vector<TemplateRef> starFx01Templates;
    std::vector<TemplateRef> starFx02Templates;
    std::vector<TemplateRef> starFx03Templates;
    std::vector<TemplateRef> starFx04Templates;
    std::vector<TemplateRef> starFx05Templates;
    std::vector<ObjRef> DesStarFxObjs;       ///< effect objects found (and destroyed) at the last play
    std::vector<TemplateRef> bgFxTemplates;  ///< index 0 means none
    int32_t currentStarImage = 0;            ///< which template list, 0-4
    int32_t currentStarFx = 0;               ///< index into that list
    int32_t currentLevel = 0;                ///< stars the new effect reveals
    int32_t currentBgFx = 0;                 ///< index into bgFxTemplates

    void ChangedStarImage(int32_t value);
    void ChangedStarFX(int32_t value);
    void ChangedLevel(int32_t value);
    void ChangedBgFx(int32_t value);
    void PlayStarFX();

    void start() override;
};

}  // namespace dk

DK_SCRIPT_NAME(dk::vfxController);
