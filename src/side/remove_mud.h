// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A mud spot: it fades while a brush (any object whose parent is "SelectedCars") scrubs it,
// and once clear it is counted when something leaves it. Three counted spots end the
// activity: the brush is sent off to the left and the next-button menu appears.

#include <cstdint>

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class RemoveMud : public Script {
public:
    float TempA = 1;           ///< the spot's alpha, lowered by 0.008 a scrubbing step, not clamped
    bool IsMudCleaned = true;  ///< true until the spot is counted
    ObjRef Brush;              ///< sent off at the end; the last brush that left a spot
    ObjRef NextBtnMenu;        ///< shown at the end

    /// Spots counted in this scene, one count for all spots.
    static int32_t MudCleanCount;

    static constexpr float kScrubStep = 0.008f;
    static constexpr int32_t kSpotsToFinish = 3;

    void awake() override;
    void start() override;
    void update() override;
    void onContactStay(const Contact& c) override;
    void onContactEnd(const Contact& c) override;

private:
    static bool isBrush(const SceneObject& o);
};

}  // namespace dk

DK_SCRIPT_NAME(dk::RemoveMud);
