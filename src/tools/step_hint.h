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

#include <cstddef>
#include <vector>

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class Drag;
class DragScissor;
class GestureHandle;
class SceneButton;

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
    /// What of an item takes a finger: its first scene button, drag handles and gesture. Looked
    /// up once and again only when the object is another or has gained a script (scripts are
    /// only ever added), so a hint waiting on a tool costs no search a frame.
    struct Handles {
        ObjectId of;
        size_t scripts = 0;
        const SceneButton* button = nullptr;
        const DragScissor* scissor = nullptr;
        const Drag* drag = nullptr;
        const GestureHandle* gesture = nullptr;
    };
    /// usable(o), reading its handles through `h` (found again when they may have changed).
    static bool offered(SceneObject* o, Handles& h);
    void show(bool on);
    std::vector<Handles> m_handles;  ///< one an item
    float m_waited = 0;
    bool m_shown = false;
};

}  // namespace dk

DK_SCRIPT_NAME(dk::StepHint);
