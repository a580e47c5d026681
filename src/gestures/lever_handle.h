// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pull along a straight slot: the object follows the finger only along the line from its
// home (its place when the handle started) to home + `travel`. Pulled past `doneAt` (a part of
// the way, 0..1) it sends OnDone once; let go, it springs home in `returnTime` seconds when
// `springBack` is on and stays where it is otherwise. (A sealing machine's lever, a straw poked
// down through a lid.)

#include <cstdint>
#include <string>

#include "gestures/gesture_handle.h"
#include "platform/gesture/segment_track.h"

namespace dk {

class LeverHandle : public GestureHandle {
public:
    Vec2 travel{0, -1.5f};
    float doneAt = 0.9f;
    bool springBack = true;
    float returnTime = 0.2f;
    std::string OnDone;

    float progress() const override;
    /// How far along its slot the object is: 0 at home, 1 at the end.
    float pulled() const { return m_pulled; }

protected:
    bool setUp() override;
    void pressed(Vec2 finger) override;
    void dragged(Vec2 finger) override;
    void released() override;
    void stepped() override;

private:
    /// Moves the object to `t` along its slot; false when what that sent ended the gesture.
    bool pullTo(float t);
    SegmentTrack m_slot;
    Vec3 m_home{};
    Vec2 m_grab{};
    float m_pulled = 0;
    uint32_t m_return = 0;
};

}  // namespace dk

DK_SCRIPT_NAME(dk::LeverHandle);
