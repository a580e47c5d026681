// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A tool that waits out of view until its step comes: the scene puts the object where the
// tool stands while in use (its stage place), and from the start it waits `Offstage` away
// from there (in its parent's space). The station slides it in and, when its step is over,
// out again by an offset of its own.

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/script.h"

namespace dk {

class ToolSlide : public Script {
public:
    Vec2 Offstage{12, 0};  ///< where it waits, from its stage place
    float Time = 0.7f;     ///< seconds a slide takes

    void start() override;
    /// Slides to the stage place; returns the seconds it takes.
    float slideIn();
    /// Slides `by` away from the stage place; returns the seconds it takes.
    float slideOut(Vec2 by);
    /// Back out the way it came.
    float slideOut() { return slideOut(Offstage); }
    /// The stage place, in the parent's space.
    Vec3 stagePlace() const { return m_stage; }

private:
    void slideTo(Vec2 offset);
    Vec3 m_stage{};
    bool m_placed = false;
};

/// The slide of `o`, started if it was not yet (a tool asked to move in the frame it appears).
ToolSlide* toolSlideOf(SceneObject* o);

}  // namespace dk

DK_SCRIPT_NAME(dk::ToolSlide);
