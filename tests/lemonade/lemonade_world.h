// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lemonade station loaded from the game's own assets, and a child's hand for it: taps,
// drags from one thing onto another and circles, one pointer move a frame.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/register_scripts.h"
#include "gestures/twist_handle.h"
#include "lemonade/lemonade_making.h"
#include "lemonade/liquid_level.h"
#include "platform/scene_object.h"
#include "platform/testing/test_world.h"
#include "shell/game_manager.h"
#include "shell/scene_button.h"
#include "tools/drag.h"

namespace dk {

class LemonadeWorld {
public:
    LemonadeWorld() : w(DK_SOURCE_DIR "/assets") {
        GameManager::resetForTests();
        registerAllScripts(w.registry);
        w.load("10MakeLemonade");
        w.step();
    }

    SceneObject& any(const std::string& name) { return w.any(name); }
    Vec2 at(const std::string& name) { return w.any(name).worldPosition().xy(); }
    LemonadeMaking& station() { return *w.any("LemonadeStation").script<LemonadeMaking>(); }
    float level(const std::string& name) { return w.any(name).script<LiquidLevel>()->Level; }
    float alpha(const std::string& name) { return w.any(name).sprite()->tint.a; }
    /// Whether the twist takes a finger: switched on and started (it learns its centre then).
    bool twistOn(const std::string& name) {
        const TwistHandle* t = w.any(name).script<TwistHandle>();
        return t->enabled() && t->started();
    }
    bool dragOn(const std::string& name) { return w.any(name).script<Drag>()->enabled(); }
    bool buttonOn(const std::string& name) { return w.any(name).script<SceneButton>()->enabled(); }
    /// The hint hands that show now, by name.
    std::vector<std::string> hintsShown() {
        std::vector<std::string> shown;
        for (SceneObject* h : w.any("Hints").children())
            if (h->sprite() && h->sprite()->enabled) shown.push_back(h->name());
        return shown;
    }
    /// After the child has waited a moment, exactly `hint` shows.
    void expectHintAfterAWait(const std::string& hint) {
        seconds(2.1);
        EXPECT_EQ(hintsShown(), std::vector<std::string>{hint});
    }
    /// How many times `clip` has sounded so far.
    int sounds(const std::string& clip) {
        int n = 0;
        for (const std::string& e : w.trace.events) n += e == "sound " + clip;
        return n;
    }

    /// Runs frames until `done` holds, at most `seconds`; whether it came.
    bool until(const std::function<bool()>& done, double seconds = 10) {
        for (int f = 0; f < static_cast<int>(seconds * Engine::kFrameRate); ++f) {
            if (done()) return true;
            w.step();
        }
        return done();
    }

    void tap(const std::string& name) { tapAt(at(name)); }
    void tapAt(Vec2 p) {
        w.pointerDownAt(p);
        w.pointerUp();
    }
    /// Presses `from` and moves in a straight line to `onto` in `frames` moves, then lets go.
    void drag(const std::string& from, const std::string& onto, int frames = 20) { dragAt(at(from), at(onto), frames); }
    void dragAt(Vec2 a, Vec2 b, int frames = 20) {
        w.pointerDownAt(a);
        for (int f = 1; f <= frames; ++f) w.pointerMoveTo(a + (b - a) * (static_cast<float>(f) / static_cast<float>(frames)));
        w.pointerUp();
    }
    /// Presses `name` where it is and goes `degrees` round `centre` (clockwise when negative),
    /// 36 moves a full turn, then lets go. A press right on the centre starts 0.6 to its right.
    void circle(const std::string& name, Vec2 centre, float degrees) { circleAt(at(name), centre, degrees); }
    void circleAt(Vec2 p, Vec2 centre, float degrees) {
        Vec2 d = p - centre;
        if (d.length() < 0.4f) d = {0.6f, 0};
        float r = d.length(), from = radToDeg(std::atan2(d.y, d.x));
        w.pointerDownAt(centre + d);
        int frames = static_cast<int>(std::ceil(std::fabs(degrees) / 10.0f));
        for (int f = 1; f <= frames; ++f) {
            float a = degToRad(from + degrees * static_cast<float>(f) / static_cast<float>(frames));
            w.pointerMoveTo(centre + Vec2{std::cos(a), std::sin(a)} * r);
        }
        w.pointerUp();
    }
    /// One press going round `centre` clockwise, a quarter turn at a time: `after(q)` runs
    /// after the q-th quarter, the finger still down.
    void turnQuarters(const std::string& name, Vec2 centre, int quarters, const std::function<void(int)>& after) {
        Vec2 d = at(name) - centre;
        if (d.length() < 0.4f) d = {0.6f, 0};
        float r = d.length(), from = radToDeg(std::atan2(d.y, d.x));
        w.pointerDownAt(centre + d);
        for (int q = 1; q <= quarters; ++q) {
            for (int f = 1; f <= 9; ++f) {
                float a = degToRad(from - 90.0f * (static_cast<float>(q - 1) + static_cast<float>(f) / 9.0f));
                w.pointerMoveTo(centre + Vec2{std::cos(a), std::sin(a)} * r);
            }
            after(q);
        }
        w.pointerUp();
    }
    void seconds(double s) { w.seconds(s); }

    TestWorld w;
};

}  // namespace dk
