// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A finished drink as the shelf keeps it: what was chosen, not a picture, so a drink made today
// is drawn from the same sprites as the station draws it, and a few dozen fit in the settings.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dk {

class Engine;

struct DrinkRecipe {
    std::string station;                ///< "milkshake", "juice", "lemonade", ...
    std::string choice;                 ///< the station's choice: a fruit, a flavour, a tea
    int32_t glass = 0;                  ///< the glass or mug chosen; 0 for a station's only one
    std::vector<std::string> toppings;  ///< in the order they went on

    bool operator==(const DrinkRecipe&) const = default;
};

/// The settings key of the shelf, and how many drinks it keeps (the latest).
inline constexpr const char* kShelfKey = "drinks";
inline constexpr size_t kShelfSize = 24;

/// Whether a word of a recipe is one the game writes: 1 to 32 of a-z, 0-9, '_' and '-'.
bool recipeWord(const std::string& word);

/// The recipes of a stored list, oldest first. An entry that is not a well-formed recipe is
/// dropped alone; a text that is not an array gives none.
std::vector<DrinkRecipe> readShelf(const std::string& arrayText);
std::string shelfText(const std::vector<DrinkRecipe>& drinks);

/// The shelf as stored now (oldest first).
std::vector<DrinkRecipe> loadShelf(Engine& engine);
/// Puts a finished drink on the shelf, keeping the latest kShelfSize. A recipe with a word the
/// game does not write is refused (false) and nothing is stored.
bool recordDrink(Engine& engine, const DrinkRecipe& recipe);

}  // namespace dk
