// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Mouse and touch events turned into one InputState a frame. A press and release that arrive
// within the same frame (a quick tap) are spread over two frames, so the engine sees the tap.

#include "platform/input.h"

namespace dk {

class PointerFeed {
public:
    void down(Vec2 p) {
        m_state.pointer = p;
        m_state.pointerHeld = true;
        m_freshDown = true;
        m_pendingUp = false;
    }
    void move(Vec2 p) { m_state.pointer = p; }
    /// `p.x < 0`: released somewhere unknown (focus lost): the last position stays.
    void up(Vec2 p) {
        if (p.x >= 0) m_state.pointer = p;
        if (m_freshDown) m_pendingUp = true;
        else m_state.pointerHeld = false;
    }
    void key(int code) { m_state.keysDown.insert(code); }
    const InputState& state() const { return m_state; }
    /// After a frame has run with state().
    void consumed() {
        m_state.keysDown.clear();
        m_freshDown = false;
        if (m_pendingUp) m_state.pointerHeld = false;
        m_pendingUp = false;
    }
    bool held() const { return m_state.pointerHeld; }

private:
    InputState m_state;
    bool m_freshDown = false;
    bool m_pendingUp = false;
};

}  // namespace dk
