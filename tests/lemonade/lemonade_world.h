// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lemonade station loaded from the game's own assets, and a child's hand for it: taps,
// drags from one thing onto another and circles, one pointer move a frame.

#include <cmath>
#include <cstdlib>
#include <string>

#include "game/register_scripts.h"
#include "platform/scene_object.h"
#include "platform/testing/test_world.h"
#include "shell/game_manager.h"

namespace dk {

class LemonadeWorld {
public:
    LemonadeWorld() : w(DK_SOURCE_DIR "/assets") {
        GameManager::resetForTests();
        registerAllScripts(w.registry);
        w.load("10MakeLemonade");
        w.step();
    }

    Vec2 at(const std::string& name) { return w.any(name).worldPosition().xy(); }

    void tap(const std::string& name) {
        w.pointerDownAt(at(name));
        w.pointerUp();
    }
    /// Presses `from` and moves in a straight line to `onto` in `frames` moves, then lets go.
    void drag(const std::string& from, const std::string& onto, int frames = 20) {
        Vec2 a = at(from), b = at(onto);
        w.pointerDownAt(a);
        for (int f = 1; f <= frames; ++f) w.pointerMoveTo(a + (b - a) * (static_cast<float>(f) / static_cast<float>(frames)));
        w.pointerUp();
    }
    /// Presses `name` where it is and goes `degrees` round `centre` (clockwise when negative),
    /// `frames` moves a full turn, then lets go.
    void circle(const std::string& name, Vec2 centre, float degrees, int framesPerTurn = 36) {
        Vec2 p = at(name);
        Vec2 d = p - centre;
        float r = std::sqrt(d.x * d.x + d.y * d.y);
        if (r < 0.4f) d = {0.6f, 0}, r = 0.6f;  // a twist in place: a finger near the edge
        float from = radToDeg(std::atan2(d.y, d.x));
        w.pointerDownAt(centre + d);
        int frames = static_cast<int>(std::ceil(std::fabs(degrees) / 360.0f * static_cast<float>(framesPerTurn)));
        for (int f = 1; f <= frames; ++f) {
            float a = degToRad(from + degrees * static_cast<float>(f) / static_cast<float>(frames));
            w.pointerMoveTo(centre + Vec2{std::cos(a), std::sin(a)} * r);
        }
        w.pointerUp();
    }
    void seconds(double s) { w.seconds(s); }

    TestWorld w;
};

}  // namespace dk
