// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/selection_menu.h"

namespace dk {

// Each handler loads one fixed scene, and the string decides which station opens.
void SelectionMenu::SelectMilkShake() { engine().loadScene("04MakeJuice"); }

void SelectionMenu::SelectJuice() { engine().loadScene("03MakeMilkShake"); }

}  // namespace dk
