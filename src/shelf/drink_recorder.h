// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Puts the drink a station has just finished on the shelf, read from what the finished drink
// shows: once, when the first of `Watch` shows (or its own object, with none to watch). The
// choice is the name paired with the first of `ChoiceFrom` that shows, the glass the place of
// the first of `GlassFrom` that shows (1-based; 0 with none), the toppings the names of every
// one of `ToppingFrom` that shows, in that order. So a station needs no code to fill the shelf,
// and the recipe is what the child saw.

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class DrinkRecorder : public Script {
public:
    std::string Station;
    std::vector<ObjRef> Watch;
    std::vector<ObjRef> ChoiceFrom;
    std::vector<std::string> ChoiceNames;
    std::vector<ObjRef> GlassFrom;
    std::vector<ObjRef> ToppingFrom;
    std::vector<std::string> ToppingNames;

    void start() override;
    void update() override;
    /// Whether the drink has been put on the shelf (or refused) already.
    bool recorded() const { return m_recorded; }

private:
    void record();
    bool m_recorded = false;
};

}  // namespace dk

DK_SCRIPT_NAME(dk::DrinkRecorder);
