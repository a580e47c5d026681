// SPDX-License-Identifier: GPL-3.0-or-later
#include "shelf/drink_recipe.h"

#include <nlohmann/json.hpp>

#include "platform/engine.h"

namespace dk {

namespace {

// Checks drink recipes and converts them to and from the JSON text kept in the settings. The same
// limits hold both ways: recipeFrom tests a parsed entry, wellFormed a recipe about to be stored,
// and both rely on recipeWord. recordDrink reads the whole list, adds one recipe at the end and
// stores it all again, so position in the text stands for age.
constexpr size_t kMaxWord = 32;
constexpr size_t kMaxToppings = 8;
constexpr int32_t kMaxGlass = 99;

std::optional<std::string> wordAt(const nlohmann::json& entry, const char* key) {
    auto it = entry.find(key);
    if (it == entry.end() || !it->is_string()) return std::nullopt;
    std::string word = it->get<std::string>();
    if (!recipeWord(word)) return std::nullopt;
    return word;
}

// Station and choice are required; a missing glass stays 0 and missing toppings stay empty. One
// bad topping rejects the whole entry, not just that topping.
std::optional<DrinkRecipe> recipeFrom(const nlohmann::json& entry) {
    if (!entry.is_object()) return std::nullopt;
    DrinkRecipe r;
    auto station = wordAt(entry, "station");
    auto choice = wordAt(entry, "choice");
    if (!station || !choice) return std::nullopt;
    r.station = *station;
    r.choice = *choice;
    if (auto it = entry.find("glass"); it != entry.end()) {
        if (!it->is_number_integer()) return std::nullopt;
        // Read as 64 bits so the range is tested before narrowing: 4294967297 cut to 32 bits would
        // pass as glass 1.
        int64_t glass = it->get<int64_t>();
        if (glass < 0 || glass > kMaxGlass) return std::nullopt;
        r.glass = static_cast<int32_t>(glass);
    }
    if (auto it = entry.find("toppings"); it != entry.end()) {
        if (!it->is_array() || it->size() > kMaxToppings) return std::nullopt;
        for (const auto& t : *it) {
            if (!t.is_string() || !recipeWord(t.get<std::string>())) return std::nullopt;
            r.toppings.push_back(t.get<std::string>());
        }
    }
    return r;
}

bool wellFormed(const DrinkRecipe& r) {
    if (!recipeWord(r.station) || !recipeWord(r.choice)) return false;
    if (r.glass < 0 || r.glass > kMaxGlass || r.toppings.size() > kMaxToppings) return false;
    for (const auto& t : r.toppings)
        if (!recipeWord(t)) return false;
    return true;
}

}  // namespace

// Leaving out '/' and '@' also keeps the template names that DrinkShelf joins from these words
// unambiguous.
bool recipeWord(const std::string& word) {
    if (word.empty() || word.size() > kMaxWord) return false;
    for (char c : word) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::vector<DrinkRecipe> readShelf(const std::string& arrayText) {
    std::vector<DrinkRecipe> drinks;
    // With exceptions turned off, broken text gives a discarded value, which the next line turns
    // into an empty shelf.
    nlohmann::json list = nlohmann::json::parse(arrayText, nullptr, false);
    if (list.is_discarded() || !list.is_array()) return drinks;
    for (const auto& entry : list)
        if (auto r = recipeFrom(entry)) drinks.push_back(std::move(*r));
    // A hand-edited file may hold more than the shelf shows: keep the latest.
    if (drinks.size() > kShelfSize) drinks.erase(drinks.begin(), drinks.end() - static_cast<std::ptrdiff_t>(kShelfSize));
    return drinks;
}

std::string shelfText(const std::vector<DrinkRecipe>& drinks) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& r : drinks) {
        nlohmann::json entry = {{"station", r.station}, {"choice", r.choice}, {"glass", r.glass}};
        entry["toppings"] = r.toppings;
        list.push_back(std::move(entry));
    }
    return list.dump();
}

std::vector<DrinkRecipe> loadShelf(Engine& engine) {
    auto text = engine.storedList(kShelfKey);
    return text ? readShelf(*text) : std::vector<DrinkRecipe>{};
}

bool recordDrink(Engine& engine, const DrinkRecipe& recipe) {
    // Refused before storing, because readShelf would drop such an entry at the next load.
    if (!wellFormed(recipe)) return false;
    auto drinks = loadShelf(engine);
    drinks.push_back(recipe);
    // One removal is enough: loadShelf returns at most kShelfSize recipes, so the list is 25 long
    // at worst and 24 again after this.
    if (drinks.size() > kShelfSize) drinks.erase(drinks.begin());
    return engine.storeList(kShelfKey, shelfText(drinks));
}

}  // namespace dk
