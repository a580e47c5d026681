// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A thing that waits out of view and slides to its place when its step comes (a tool, a cup, a
// glass). The scene puts the object where it is used; from its creation it waits `From` away
// from there (in its parent's space), and goes back out the same way, or by another offset,
// when its step is done. Arrived, it switches on its object's script of class `Use` (its drag
// handle, gesture or button: "" none); leaving, it switches it off first.
//
// A slide is even (`Overshoot` off) or ends with a little overshoot, as the stations' tools come
// in; a new slide takes over from one still under way. `slideTween` is the same motion for a
// station that moves its own things without the script.

#include <string>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/refs.h"
#include "platform/script.h"
#include "platform/tween.h"

namespace dk {

class SceneObject;

class SlideIn : public Script {
public:
    Vec2 From{12, 0};        ///< where it waits, from its place
    float Time = 0.7f;       ///< seconds of a slide
    float Delay = 0;         ///< seconds before bringIn() sets off
    bool Overshoot = false;  ///< ends with a little overshoot (else at an even speed)
    std::string Use;         ///< class of the script it switches on when it has arrived

    void awake() override;
    /// Slides to its place; there, its `Use` script is switched on. Returns the seconds it takes.
    float bringIn();
    /// Slides back out of view, the way it came. Returns the seconds it takes.
    float sendOut() { return sendOut(From); }
    /// Slides `by` away from its place. Returns the seconds it takes.
    float sendOut(Vec2 by);
    /// Where it stands in use, in its parent's space.
    Vec3 place() const { return m_place; }
    bool arrived() const { return m_arrived; }

    // Tween completion.
    void Arrived();

private:
    void useOn(bool on);
    Vec3 m_place{};
    bool m_arrived = false;
    uint32_t m_slide = 0;  ///< the slide under way, if any
};

/// A slide of `o` to `place` (its parent's space) over `seconds` after `delay`, even or with a
/// little overshoot at the end.
TweenRequest slideTween(SceneObject& o, Vec3 place, float seconds, bool overshoot, float delay = 0);

/// The SlideIn of `o`; a failed check names the object when it has none.
SlideIn* slideInOf(SceneObject* o);

}  // namespace dk

DK_SCRIPT_NAME(dk::SlideIn);
