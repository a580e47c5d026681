// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A hint hand for a step that waits on the player: it shows (and plays its animator from the
// start) once one of its items has been usable for `Delay` seconds while everything in `Needs`
// is open, and hides while the player is pressing anything or when no item is usable. An item
// is usable when it is active, its renderer (if any) is on, one of its colliders (if any) is
// on, it has a drag handle, a gesture not yet done or a scene button that is on, and it is not
// the object being held. A need is open when it is active and one of its colliders (if any) is
// on. The station's own hands, shown and hidden by the recipe's scripts, are separate objects;
// this one covers the steps those leave without a hint (take the scissors, cut, drag the
// packet to the bowl, the jug to the glass, shake the shaker, turn the knob).

#include <vector>

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class StepHint : public Script {
public:
    std::vector<ObjRef> Items;  ///< any one ready shows the hand
    std::vector<ObjRef> Needs;  ///< every one must be open as well
    float Delay = 0.8f;         ///< seconds an item must stay ready first

    void start() override;
    void update() override;

    static bool usable(SceneObject* o);
    static bool open(SceneObject* o);

private:
    void show(bool on);
    float m_waited = 0;
    bool m_shown = false;
};

}  // namespace dk

DK_SCRIPT_NAME(dk::StepHint);
