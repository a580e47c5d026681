// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small world for the gestures: the game's scripts, a Recorder object (id "rec") that writes
// down every handler it hears, and the pointer moved along lines and round circles in a given
// number of frames (one frame a move, as a hand on a touch screen).

#include <cmath>
#include <string>
#include <vector>

#include "game/register_scripts.h"
#include "platform/testing/test_world.h"

namespace dk {

struct Recorder : Script {
    ObjRef handle;  ///< what Stop switches off and Remove destroys
    std::vector<std::string> calls;
    void OnStep(int32_t n) { calls.push_back("OnStep " + std::to_string(n)); }
    void OnStroke(int32_t n) { calls.push_back("OnStroke " + std::to_string(n)); }
    void OnProgress(int32_t n) { calls.push_back("OnProgress " + std::to_string(n)); }
    void OnDone() { calls.push_back("OnDone"); }
    /// A station taking the object over: switches its gesture off.
    void Stop() {
        calls.push_back("Stop");
        if (SceneObject* h = handle.get())
            for (auto& s : h->scripts()) s->setEnabled(false);
    }
    void Remove() {
        calls.push_back("Remove");
        if (SceneObject* h = handle.get()) engine().destroy(*h);
    }
};

}  // namespace dk
DK_SCRIPT_NAME(dk::Recorder);

namespace dk {

inline Vec2 onCircle(Vec2 centre, float r, float degrees) {
    float a = degToRad(degrees);
    return centre + Vec2{std::cos(a), std::sin(a)} * r;
}

class GestureWorld {
public:
    /// `objects`: the scene's objects after the recorder (JSON, without the brackets);
    /// `templates`: its templates (same).
    explicit GestureWorld(const std::string& objects, const std::string& templates = "") {
        registerAllScripts(w.registry);
        w.registry.add(ClassBuilder<Recorder>("Recorder")
                           .field(DK_MEMBER(&Recorder::handle))
                           .handler(DK_MEMBER(&Recorder::OnStep))
                           .handler(DK_MEMBER(&Recorder::OnStroke))
                           .handler(DK_MEMBER(&Recorder::OnProgress))
                           .handler(DK_MEMBER(&Recorder::OnDone))
                           .handler(DK_MEMBER(&Recorder::Stop))
                           .handler(DK_MEMBER(&Recorder::Remove))
                           .build());
        w.loadSceneText("g", R"({"objects": [{"id": "rec", "name": "Recorder", "scripts": [{"class": "Recorder",
                               "fields": {"handle": {"ref": "it"}}}]},)" +
                                 objects + R"(], "templates": [)" + templates + "]}");
        w.step();
    }

    std::vector<std::string>& calls() { return w.obj("Recorder").script<Recorder>()->calls; }

    void press(Vec2 at) {
        m_at = at;
        w.pointerDownAt(at);
    }
    /// The pointer goes in a straight line to `to`, in `frames` equal moves.
    void moveTo(Vec2 to, int frames = 1) {
        Vec2 from = m_at;
        for (int f = 1; f <= frames; ++f) {
            m_at = from + (to - from) * (static_cast<float>(f) / static_cast<float>(frames));
            w.pointerMoveTo(m_at);
        }
    }
    /// The pointer goes `degrees` round `centre` (counter-clockwise positive) at radius `r`,
    /// starting from angle `from`, in `frames` equal moves.
    void circle(Vec2 centre, float r, float from, float degrees, int frames) {
        for (int f = 1; f <= frames; ++f) {
            m_at = onCircle(centre, r, from + degrees * static_cast<float>(f) / static_cast<float>(frames));
            w.pointerMoveTo(m_at);
        }
    }
    void release() { w.pointerUp(); }

    TestWorld w;

private:
    Vec2 m_at{};
};

}  // namespace dk
