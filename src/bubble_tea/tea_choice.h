// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The station's first step: a tea picked from the cards. Every look group (an object whose
// children are the teas' pictures, in the cards' order) shows the chosen tea's child and hides
// the others; the cards fly off and the recipe begins. A second pick changes nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class TeaChoice : public Script {
public:
    ObjRef Cards;                   ///< the cards' screen, off once a tea is picked
    std::vector<ObjRef> Looks;      ///< look groups: child k is tea k + 1's picture
    std::vector<std::string> Teas;  ///< the teas' names in the cards' order (the recipe's choice)
    ObjRef targetObject;            ///< who hears OnChosen
    std::string OnChosen;

    /// A card's handler: `item` counts the cards from 1.
    TimedSequence ChooseTea(int32_t item);
    /// The chosen tea's name; "" before the pick.
    std::string chosen() const;

private:
    void showLooks(size_t tea);
    int32_t m_item = 0;
};

}  // namespace dk

DK_SCRIPT_NAME(dk::TeaChoice);
