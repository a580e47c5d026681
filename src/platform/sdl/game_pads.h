// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Game controllers, plugged in at any time, as the game's keys: the d-pad and the left stick
// move the focus ring (the arrows), A selects, B is the back key.

#include <SDL.h>

#include <map>

namespace dk::sdl {

class GamePads {
public:
    GamePads() = default;
    GamePads(const GamePads&) = delete;
    GamePads& operator=(const GamePads&) = delete;
    ~GamePads();
    /// Starts SDL's controller support (those already plugged in come as added events).
    void start();
    /// Closes every controller and SDL's controller support.
    void stop();
    /// The game key an event makes, or 0 (not a pad's, or nothing to press).
    int keyOf(const SDL_Event& e);

private:
    int stick(SDL_JoystickID pad, int axis, int value);
    bool m_started = false;
    std::map<SDL_JoystickID, SDL_GameController*> m_open;
    std::map<SDL_JoystickID, int> m_leaning;  ///< the stick's direction now, as a key (0: centred)
};

}  // namespace dk::sdl
