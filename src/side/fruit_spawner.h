// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Throws fruits: after a random wait between minDelay and maxDelay seconds, a new fruit at a
// random spawn point (its position and turn), removed 5 s later; for as long as it lives.

#include <vector>

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class FruitSpawner : public Script {
public:
    TemplateRef fruitTemplate;
    std::vector<ObjRef> spawnPoints;
    float minDelay = 0.1f;
    float maxDelay = 1;

    static constexpr float kFruitLifetime = 5;

    TimedSequence SpawnFruits();

    void start() override { startSequence(SpawnFruits()); }

private:
    void throwOne();
};

}  // namespace dk

DK_SCRIPT_NAME(dk::FruitSpawner);
