// SPDX-License-Identifier: GPL-3.0-or-later
#include "side/fruit_spawner.h"

namespace dk {

// Repeats a random wait and one throw without end. The wait comes first, so nothing is thrown at
// the start, and a throw that finds no template or point is simply skipped until the next turn.
TimedSequence FruitSpawner::SpawnFruits() {
    for (;;) {
        co_await wait(engine().random().range(minDelay, maxDelay));
        throwOne();
    }
}

void FruitSpawner::throwOne() {
    if (!fruitTemplate || spawnPoints.empty()) return;
    int i = engine().random().below(static_cast<int>(spawnPoints.size()));
    SceneObject* point = spawnPoints[static_cast<size_t>(i)].get();
    if (!point) return;
    if (SceneObject* fruit = engine().instantiate(fruitTemplate, point->worldPosition(), point->worldRotation()))
        engine().destroyAfter(*fruit, kFruitLifetime);
}

}  // namespace dk
