// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/game_manager.h"

#include <memory>

namespace dk {

namespace {
// Keeps the one instance in a function-local static that Instance fills on first use;
// resetForTests destroys the old object, so earlier references must not be reused.
std::unique_ptr<GameManager>& slot() {
    static std::unique_ptr<GameManager> instance;
    return instance;
}
}  // namespace

GameManager& GameManager::Instance() {
    auto& s = slot();
    if (!s) s = std::make_unique<GameManager>();
    return *s;
}

void GameManager::resetForTests() { slot() = std::make_unique<GameManager>(); }

}  // namespace dk
