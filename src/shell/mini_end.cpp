// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/mini_end.h"

namespace dk {

void MiniEnd::gameover() {
    if (SceneObject* p = panel.get()) p->setActive(true);
}

}  // namespace dk
