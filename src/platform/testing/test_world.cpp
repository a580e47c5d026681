// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/testing/test_world.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace dk {

// Runs a real engine under test control. The engine is built on the first call that needs it, from
// the registry, files and flags held in the public fields, so those have to be filled in before
// then. The pointer and key helpers change the shared input and then step a frame, so the engine
// has seen the change when they return.
TestWorld::TestWorld(std::string assetsDir) {
    if (!assetsDir.empty()) m_dir = std::make_unique<DirectoryAssets>(std::move(assetsDir));
}

TestWorld::~TestWorld() = default;

Engine& TestWorld::engine() {
    if (!m_engine) {
        EngineServices s;
        s.settings = &settings;
        s.ads = &ads;
        s.links = &links;
        s.log = &log;
        s.trace = &trace;
        s.quit = [this] { quitAsked = true; };
        // Copied by value, unlike the services above, which the engine reaches through pointers.
        s.kiosk = kiosk;
        s.canQuit = canQuit;
        s.clipLength = [](const std::string& clip) { return clip.empty() || clip == "missing" ? 0.0 : 1.0; };
        m_engine = std::make_unique<Engine>(registry, m_dir ? *m_dir : static_cast<const AssetSource&>(memory), s);
        m_engine->loadBuildList();
    }
    return *m_engine;
}

void TestWorld::loadSceneText(const std::string& name, const std::string& json) {
    memory.files["scenes/" + name + ".json"] = json;
    load(name);
}

void TestWorld::load(const std::string& name) {
    std::string error;
    if (!engine().loadSceneNow(name, &error)) throw std::runtime_error(error);
}

void TestWorld::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine().frame(input);
        // A press lasts one frame: after a press, step(3) would show the key to the first frame
        // alone.
        input.keysDown.clear();
    }
}

// Rounds so that a product just under a whole number, such as 29.9999, gives 30 frames and not 29.
void TestWorld::seconds(double s) { step(static_cast<int>(std::lround(s * Engine::kFrameRate))); }

void TestWorld::pointerDownAt(Vec2 world) {
    input.pointer = engine().camera().worldToScreen(world);
    input.pointerHeld = true;
    step();
}

void TestWorld::pointerMoveTo(Vec2 world) {
    input.pointer = engine().camera().worldToScreen(world);
    step();
}

void TestWorld::pointerUp() {
    input.pointerHeld = false;
    step();
}

void TestWorld::pressKey(int code) {
    input.keysDown.insert(code);
    step();
}

SceneObject& TestWorld::obj(const std::string& name) {
    SceneObject* o = engine().find(name);
    if (!o) throw std::runtime_error("no active object named " + name);
    return *o;
}

SceneObject& TestWorld::any(const std::string& name) {
    for (SceneObject* o : engine().allObjects())
        if (o->name() == name) return *o;
    throw std::runtime_error("no object named " + name);
}

}  // namespace dk
