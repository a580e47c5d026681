// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/game_pads.h"

#include <cstdlib>

#include "platform/input.h"

namespace dk::sdl {

namespace {
// Past half-way is a push; back under a quarter is let go, so a trembling thumb moves it once.
constexpr int kPush = 16000;
constexpr int kLetGo = 8000;
}  // namespace

GamePads::~GamePads() { stop(); }

// The controllers are closed while SDL's subsystem still runs. Emptying the map and resetting the
// flag lets a second call, such as the destructor's after an explicit stop, do nothing.
void GamePads::stop() {
    for (auto& [id, pad] : m_open) SDL_GameControllerClose(pad);
    m_open.clear();
    if (m_started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    m_started = false;
}

void GamePads::start() {
    if (m_started) return;
    // A failed start leaves the flag false, so a later call tries again and stop() doesn't quit a
    // subsystem that never started.
    m_started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

// Turns a stream of axis values into one key per push. On the X axis 17000 gives Right, 9000 then
// gives 0 because the stick still leans, 7000 re-arms it, and the next 17000 gives Right again.
int GamePads::stick(SDL_JoystickID pad, int axis, int value) {
    // Each pad has two slots, pad * 2 for X and pad * 2 + 1 for Y, so the axes lean independently.
    int& leaning = m_leaning[pad * 2 + (axis == SDL_CONTROLLER_AXIS_LEFTY)];
    if (std::abs(value) < kLetGo) {
        leaning = 0;
        return 0;
    }
    if (leaning != 0 || std::abs(value) < kPush) return 0;
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) leaning = value > 0 ? keys::Right : keys::Left;
    else leaning = value > 0 ? keys::Down : keys::Up;
    return leaning;
}

int GamePads::keyOf(const SDL_Event& e) {
    switch (e.type) {
        // For an added device `which` is a device index, but for a removed one it is the instance
        // id. The map is therefore keyed by the instance id asked of the opened pad.
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                m_open[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            return 0;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = m_open.find(e.cdevice.which); it != m_open.end()) {
                SDL_GameControllerClose(it->second);
                m_open.erase(it);
            }
            return 0;
        case SDL_CONTROLLERBUTTONDOWN:
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_A:
                    return keys::PadA;
                case SDL_CONTROLLER_BUTTON_B:
                    return keys::Back;
                case SDL_CONTROLLER_BUTTON_DPAD_UP:
                    return keys::Up;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                    return keys::Down;
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                    return keys::Left;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                    return keys::Right;
                default:
                    return 0;
            }
        case SDL_CONTROLLERAXISMOTION:
            // stick() takes whatever isn't LEFTX as vertical, so the right stick and the triggers
            // must be turned away here.
            if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) return 0;
            return stick(e.caxis.which, e.caxis.axis, e.caxis.value);
        default:
            return 0;
    }
}

}  // namespace dk::sdl
