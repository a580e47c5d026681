// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "my drinks" shelves: every drink on the shelf (newest first, left to right, top shelf
// first), each drawn from its recipe with the stations' own sprites, and a tap on one that
// shows it large with a sparkle and a twinkle until the next tap.
//
// A drink's picture is put together from `Looks`, templates named "<station>/<part>": the glass
// ("juice/glass2", or "lemonade/glass" for a station's only glass), the choice, first for the
// glass ("juice/apple@2"), else for any ("lemonade/lime"), then each topping the same way
// ("juice/straw1"). A topping whose template has a tag stands on the marker of that name in
// the glass's picture (the straw in the straw's place of that glass). A recipe no look knows (a
// station of a later version) is left off the shelf; nothing else is lost.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"
#include "shelf/drink_recipe.h"

namespace dk {

class DrinkShelf : public Script {
public:
    std::vector<TemplateRef> Looks;
    TemplateRef Slot;          ///< a place for one drink: its SceneButton takes the tap
    std::vector<ObjRef> Rows;  ///< the shelves, top first: each row's drinks stand centred on it
    int32_t PerRow = 8;
    float Spacing = 1.85f;
    ObjRef Showcase;      ///< the big view, shown with the tapped drink; a tap closes it
    ObjRef ShowcaseSpot;  ///< where the big drink stands (its scale makes it big)
    ParticleRef Sparkle;
    std::string SparkleSound = "sparkle";

    void start() override;
    /// A tap on drink `slot` (1-based, the slot button's itemNumber): shows it large.
    void ShowDrink(int32_t slot);
    void CloseShowcase();

    /// Puts a recipe's picture together under `parent`; false (and nothing made) when no look
    /// knows its station.
    bool buildDrink(const DrinkRecipe& recipe, SceneObject& parent);
    /// The drinks shown, in slot order (newest first).
    const std::vector<DrinkRecipe>& shown() const { return m_shown; }

private:
    const TemplateRef* look(const std::string& station, const std::string& part, int32_t glass) const;
    void setSlotsShown(bool on);
    static std::string glassName(int32_t glass);
    std::map<std::string, const TemplateRef*> m_looks;
    std::vector<DrinkRecipe> m_shown;
    std::vector<ObjRef> m_slots;
    ObjRef m_big;
};

}  // namespace dk

DK_SCRIPT_NAME(dk::DrinkShelf);
