// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every gesture shares. A press on the object's collider starts one while the handle is
// switched on (its enabled flag) and its object shown; the handle then follows the finger
// every frame of the press, moved or not, and counts by where the finger goes, never by how
// fast, so a slow hand does as well as a quick one. It tells its target by handler name, like
// the scene button: `targetObject` (none: its own object), one text field per handler (empty:
// none). A handler that no script of the target declares fails an engine check naming it when
// it is sent. A handle switched off (or its object hidden) during a press lets go at once and
// leaves the object where it is, so a station's own tweens can take it over; the press's
// release then does nothing. Settings that cannot work (a path of no length, a knob without
// room to turn) fail an engine check when the handle starts, and the handle takes no presses.

#include <string>

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class GestureHandle : public Script {
public:
    ObjRef targetObject;  ///< whose scripts hear the handlers; none = this object
    /// Held at z -1 while the finger holds it (drawn lifted, over a shadow), as dragged things are.
    bool lift = false;

    void start() final;
    void onPointerDown() final;
    void onPointerDrag() final;
    void onPointerUp() final;
    bool wantsPointer() const final { return enabled() && !m_broken; }

    /// How far the gesture has come: 0 at the start, 1 when it is done.
    virtual float progress() const = 0;
    /// Makes one step of the gesture (a stroke, a detent, a piece of the path) as a finger
    /// would, for playing without a pointer; nothing while the handle is off or held.
    void stepOnce();
    bool held() const { return m_held; }
    bool done() const { return m_done; }

protected:
    /// At start: checks the settings and takes what the gesture keeps (its home); false when
    /// they cannot work, after reporting why with problem().
    virtual bool setUp() = 0;
    virtual void pressed(Vec2 finger) = 0;
    /// Every frame of the press, whether the finger moved or not.
    virtual void dragged(Vec2 finger) = 0;
    virtual void released() {}
    virtual void stepped() = 0;

    /// Fails an engine check saying what is wrong with the settings; returns false.
    bool problem(const std::string& what) const;
    /// Sends `handler` (empty: nothing) with `arg` to the target. Returns whether the gesture
    /// goes on: false when the handler took its object away or switched the handle off.
    bool report(const std::string& handler, const HandlerArg& arg = {});
    /// Sends `handler` the first time the gesture is done; later calls send nothing.
    bool finish(const std::string& handler);
    /// Puts the object at `p` (world): at z -1 while held when `lift` is on, else at its own z.
    void place(Vec2 p);
    float restZ() const { return m_restZ; }

private:
    bool live() const;
    Vec2 finger() const;
    bool m_held = false;
    bool m_broken = false;
    bool m_done = false;
    float m_restZ = 0;
};

}  // namespace dk
