// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mixing bowl: takes each ingredient container dropped on it, tilts and pours it (sound,
// particles or a pouring figure, the matching content of the bowl grows), sends the empty
// container off to the left and, when it has left, brings the next ingredient in. Order:
// flour, sugar, milk, gel, then the beater. A spoon that touches the bowl comes out filled.

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class BowlTrigger : public Script {
public:
    ObjRef Rack;                 // the tool rack, shown once the sugar packet is in
    ObjRef handMachine;          // the hand over the beater, shown once the beater is in
    AudioRef PoruingSound;       // dry pouring, from "PoringSound"
    AudioRef puringLiquadsound;  // liquid pouring, from "PourGlassDrink"

    void start() override;
    void onContactBegin(const Contact& c) override;

    // Deliveries, called by name when the previous container has left or arrived.
    void BringSuger();
    void ShowRack();
    void BringMilk();
    void OnMilkDrag();
    void BringGel();
    void OnGelDrag();
    void BringBetter();
    void OnBetterButton();

private:
    TimedSequence Arrival(ObjRef arriving);
    void deliver(const char* name, float x, float y, const char* then);
};

}  // namespace dk

DK_SCRIPT_NAME(dk::BowlTrigger);
