// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/play/input_driver.h"

namespace dk {

void InputDriver::frames(int n) {
    for (int i = 0; i < n; ++i) {
        m_engine.frame(m_state);
        m_state.keysDown.clear();
        dropFrameSounds();
        if (afterFrame) afterFrame();
    }
}

void InputDriver::dropFrameSounds() {
    // Plays and the monkey have no sound device (the trace has every sound), but the engine
    // queues each frame's sounds for one: taken each frame, as the window's mixer does, or the
    // queue grows for the whole of a long run.
    (void)m_engine.takeAudioEvents();
}

void InputDriver::press(Vec2 screen) {
    m_state.pointer = screen;
    m_state.pointerHeld = true;
    frames(1);
}

void InputDriver::moveTo(Vec2 screen, int n) {
    if (n < 1) n = 1;
    Vec2 from = m_state.pointer;
    for (int i = 1; i <= n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(n);
        m_state.pointer = from + (screen - from) * t;
        frames(1);
    }
}

void InputDriver::release() {
    m_state.pointerHeld = false;
    frames(1);
}

void InputDriver::tap(Vec2 screen) {
    press(screen);
    release();
}

void InputDriver::key(int code) {
    m_state.keysDown.insert(code);
    frames(1);
    frames(1);
}

}  // namespace dk
