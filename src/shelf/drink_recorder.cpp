// SPDX-License-Identifier: GPL-3.0-or-later
#include "shelf/drink_recorder.h"

#include "platform/check.h"
#include "shelf/drink_recipe.h"
#include "shelf/finish_cue.h"

namespace dk {

void DrinkRecorder::start() {
    if (Watch.empty()) record();
}

void DrinkRecorder::update() {
    if (!m_recorded && anyShows(Watch)) record();
}

void DrinkRecorder::record() {
    if (m_recorded) return;
    m_recorded = true;
    DrinkRecipe recipe;
    recipe.station = Station;
    int choice = -1;
    firstShowing(ChoiceFrom, &choice);
    if (choice >= 0 && static_cast<size_t>(choice) < ChoiceNames.size()) recipe.choice = ChoiceNames[static_cast<size_t>(choice)];
    int glass = -1;
    firstShowing(GlassFrom, &glass);
    recipe.glass = glass + 1;
    for (size_t i = 0; i < ToppingFrom.size() && i < ToppingNames.size(); ++i) {
        SceneObject* t = ToppingFrom[i].get();
        if (t && t->activeInWorld()) recipe.toppings.push_back(ToppingNames[i]);
    }
    // A finish whose choice cannot be told (scene data out of step) keeps the shelf as it was.
    DK_CHECK_OR_RETURN(recordDrink(engine(), recipe),
                       "DrinkRecorder on '" + object().name() + "': no drink to record for '" + Station + "'");
}

}  // namespace dk
