// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the tool and milkshake tests: a TestWorld with every script of the game, a fresh
// game state and small helpers to read objects of a fixture scene.

#include <gtest/gtest.h>

#include <string>

#include "game/register_scripts.h"
#include "platform/testing/test_world.h"
#include "shell/game_manager.h"

namespace dk::testing {

class StationTest : public ::testing::Test {
protected:
    /// With `assetsDir`, scenes load from the game's own files.
    explicit StationTest(std::string assetsDir = "") : world(std::move(assetsDir)) {
        registerAllScripts(world.registry);
        GameManager::resetForTests();
    }
    /// Loads a fixture scene; each load gets a name of its own (the engine reads a scene file
    /// once per run, so a new text needs a new name).
    void load(const std::string& json) {
        sceneName = "fixture" + std::to_string(++m_loads);
        world.loadSceneText(sceneName, json);
    }
    /// An object by name whether active or not (the first one created with that name).
    SceneObject& any(const std::string& name) {
        for (SceneObject* o : world.engine().allObjects())
            if (o->name() == name) return *o;
        throw std::runtime_error("no object named " + name);
    }
    SceneObject& obj(const std::string& name) { return world.obj(name); }
    /// How often the trace holds exactly this event line ("sound pour_dry").
    int traced(const std::string& line) const {
        int n = 0;
        for (auto& e : world.trace.events) n += e == line;
        return n;
    }
    static float alpha(SceneObject& o) { return o.sprite()->tint.a; }
    /// Game time of the frame that ran last.
    double lastFrameTime() { return static_cast<double>(world.engine().frameCount() - 1) * Engine::kFrameTime; }
    /// Runs every frame whose game time is at most `t`.
    void runTo(double t) {
        while (static_cast<double>(world.engine().frameCount()) * Engine::kFrameTime <= t + 1e-6) world.step();
    }
    /// Runs frames until `pred` holds (at most `limit`); returns the frames run.
    template <class P> int stepUntil(P pred, int limit = 2000) {
        int n = 0;
        while (!pred() && n < limit) {
            world.step();
            ++n;
        }
        return n;
    }

    TestWorld world;
    std::string sceneName;  ///< the fixture loaded last

private:
    int m_loads = 0;
};

inline void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace dk::testing
