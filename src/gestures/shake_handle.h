// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shaking, whisking: the object follows the finger along `axis` (any way when it is [0, 0])
// but never farther than `range` from its home, the place it had when the handle started. A
// stroke counts when the object turns back after going at least `minStroke`, at any speed;
// each sends OnStroke (the strokes so far), `strokesNeeded` of them send OnDone. Let go, the
// object springs home in `returnTime` seconds.

#include <cstdint>
#include <string>

#include "gestures/gesture_handle.h"
#include "platform/gesture/stroke_counter.h"

namespace dk {

class ShakeHandle : public GestureHandle {
public:
    Vec2 axis{1, 0};
    float range = 1;
    float minStroke = 0.5f;
    int32_t strokesNeeded = 6;
    float returnTime = 0.2f;
    std::string OnStroke;  ///< arg: the strokes so far
    std::string OnDone;

    ShakeHandle() { lift = true; }
    float progress() const override;
    int32_t strokes() const { return m_strokes.strokes(); }

protected:
    bool setUp() override;
    void pressed(Vec2 finger) override;
    void dragged(Vec2 finger) override;
    void released() override;
    void stepped() override;

private:
    /// Sends the stroke just counted.
    void reportStroke();
    StrokeCounter m_strokes;
    Vec3 m_home{};
    Vec2 m_grab{};  ///< object minus finger at the press
    uint32_t m_return = 0;
};

}  // namespace dk

DK_SCRIPT_NAME(dk::ShakeHandle);
