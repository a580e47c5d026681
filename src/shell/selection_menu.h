// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The selection screen: two pictures that lead to the two kitchen stations. The handler names
// are swapped on purpose (the milkshake picture is bound to SelectJuice), see the scene.

#include "platform/engine.h"
#include "platform/script.h"

namespace dk {

class SelectionMenu : public Script {
public:
    /// Opens the juice station.
    void SelectMilkShake();
    /// Opens the milkshake station.
    void SelectJuice();
};

}  // namespace dk

DK_SCRIPT_NAME(dk::SelectionMenu);
