// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player's hand for plays and the monkey: keeps one pointer and the keys of the frame, and
// runs frames of the engine with them, exactly as the front end feeds real input.

#include <functional>

#include "platform/engine.h"

namespace dk {

class InputDriver {
public:
    explicit InputDriver(Engine& engine) : m_engine(engine) {}

    /// Runs `n` frames with the current input; keys count as down in the first only. Each
    /// frame's sounds are let go (nothing here plays them).
    void frames(int n = 1);
    /// Pointer down at `screen`, one frame.
    void press(Vec2 screen);
    /// Moves the pointer in a straight line to `screen`, one step a frame over `n` frames
    /// (at least one), held or not as it is.
    void moveTo(Vec2 screen, int n);
    /// Pointer up where it is, one frame.
    void release();
    /// Down, one frame; up at the same point, one frame.
    void tap(Vec2 screen);
    /// The key goes down this frame and up the next.
    void key(int code);

    Vec2 pointer() const { return m_state.pointer; }
    bool held() const { return m_state.pointerHeld; }
    /// Lets go of the pointer without running a frame (a new scene after a restart).
    void reset() { m_state = InputState{}; }
    /// Called after every frame run (a measure that looks at each picture); null = nothing.
    std::function<void()> afterFrame;

private:
    void dropFrameSounds();
    Engine& m_engine;
    InputState m_state;
};

}  // namespace dk
