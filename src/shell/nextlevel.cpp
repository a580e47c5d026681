// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/nextlevel.h"

#include <cstdio>

namespace dk {

void nextlevel::next() {
    engine().ads().hideBanner();
    step(+1);
}

void nextlevel::previous() { step(-1); }

void nextlevel::reset() { engine().loadScene(engine().activeSceneName()); }

void nextlevel::home() { engine().loadScene(0); }

// There is no scene before the first or after the last: the player stays where they are.
void nextlevel::step(int delta) {
    int here = engine().activeBuildIndex();
    int count = static_cast<int>(engine().buildList().size());
    int target = here + delta;
    if (here < 0 || target < 0 || target >= count) {
        std::fprintf(stderr, "nextlevel: no scene at build index %d (from %s); staying here\n", target, engine().activeSceneName().c_str());
        return;
    }
    engine().loadScene(target);
}

}  // namespace dk
