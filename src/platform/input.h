// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Input state of one frame, filled by the front end (or a play script) before the frame runs.

#include <set>

#include "platform/math.h"

namespace dk {

/// Key codes the game uses; other keys pass their own code.
namespace keys {
inline constexpr int Back = 27;  // Escape and the Android back key
inline constexpr int Up = 273;
inline constexpr int Down = 274;
inline constexpr int Right = 275;
inline constexpr int Left = 276;
inline constexpr int Backspace = 8;  // digits pass as their characters, '0'..'9'
inline constexpr int Tab = 9;
inline constexpr int Enter = 13;
inline constexpr int Space = 32;
inline constexpr int BackTab = 0x10009;  // Shift+Tab
/// A gamepad's select button (its d-pad passes as the arrows, its back button as Back).
inline constexpr int PadA = 0x10100;

}  // namespace keys

struct InputState {
    Vec2 pointer{};            ///< window pixels, y down
    bool pointerHeld = false;  ///< primary button or first finger is down
    std::set<int> keysDown;    ///< keys that went down this frame
};

/// What scripts read: the frame's state plus edges computed by the engine.
class Input {
public:
    Vec2 pointerScreen() const { return m_now.pointer; }
    bool pointerHeld() const { return m_now.pointerHeld; }
    bool pointerWentDown() const { return m_now.pointerHeld && !m_wasHeld; }
    bool pointerWentUp() const { return !m_now.pointerHeld && m_wasHeld; }
    bool keyWentDown(int code) const { return m_now.keysDown.count(code) > 0; }
    bool backPressed() const { return keyWentDown(keys::Back); }
    bool cursorVisible() const { return m_cursorVisible; }
    void setCursorVisible(bool on) { m_cursorVisible = on; }

    void beginFrame(const InputState& s) {
        m_wasHeld = m_now.pointerHeld;
        m_now = s;
    }

private:
    InputState m_now;
    bool m_wasHeld = false;
    bool m_cursorVisible = true;
};

}  // namespace dk
