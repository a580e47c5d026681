// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The hot chocolate's three flavours, one a mug: what a recipe records as the choice. The
// scene lays every look that differs by flavour out as three siblings in this order.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/scene_object.h"

namespace dk::hot_chocolate {

inline constexpr std::array<std::string_view, 3> kFlavours = {"classic", "white", "strawberry"};

/// The recipe's name of flavour `number` (1..3); "" for none.
inline std::string_view flavourName(int32_t number) {
    return number >= 1 && number <= static_cast<int32_t>(kFlavours.size()) ? kFlavours[static_cast<size_t>(number - 1)]
                                                                           : std::string_view();
}

/// Shows the child of `set` that is flavour `number`'s look and hides its siblings.
inline void showFlavour(SceneObject& set, int32_t number) {
    for (size_t i = 0; i < set.children().size(); ++i) set.children()[i]->setActive(static_cast<int32_t>(i) == number - 1);
}

/// The child of `set` that shows now (the chosen flavour's look), or nullptr.
inline SceneObject* shownFlavour(const SceneObject* set) {
    if (!set) return nullptr;
    for (SceneObject* c : set->children())
        if (c->activeSelf()) return c;
    return nullptr;
}

}  // namespace dk::hot_chocolate
