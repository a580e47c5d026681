// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/pointer_router.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"

namespace dk {

// Turns the frame's pointer change into script callbacks and button clicks. A press runs the hit
// test once and stores the hit object's id; the drags and the release that follow go to that same
// object, wherever the pointer is by then. Just ids are kept between frames, so an object
// destroyed in the meantime is found as null and skipped. A button click also needs the release to
// land on the button, which is tested after the release handlers have run.
bool PointerRouter::contains(SceneObject& o, Vec2 screen) const {
    Vec2 w = m_engine.camera().screenToWorld({screen.x, screen.y, 0}).xy();
    if (const UIRect* r = o.uiRect()) {
        Vec3 p = o.worldPosition();
        Vec3 s = o.worldScale();
        float hw = r->size.x * std::abs(s.x) / 2, hh = r->size.y * std::abs(s.y) / 2;
        // A miss here is not final: the object's colliders are still tried.
        if (std::abs(w.x - p.x) <= hw && std::abs(w.y - p.y) <= hh) return true;
    }
    for (auto& c : o.colliders()) {
        if (!c.enabled) continue;
        Vec3 ws = o.worldScale();
        Vec2 centre = o.localToWorld(c.offset);
        // Undoing the object's rotation lets a box be tested along its own axes. With a quarter
        // turn, a point 2 above the centre of a 4 by 1 box ends up 2 along x, just inside the half
        // width.
        Vec2 d = rotate(w - centre, -o.worldRotation());
        if (c.shape == ColliderShape::Box) {
            if (std::abs(d.x) <= c.size.x * std::abs(ws.x) / 2 && std::abs(d.y) <= c.size.y * std::abs(ws.y) / 2) return true;
        } else if (c.shape == ColliderShape::Circle) {
            // The larger scale keeps the shape a circle: radius 0.5 at scale (2, 1) reaches 1 in
            // every direction.
            if (d.length() <= c.radius * std::max(std::abs(ws.x), std::abs(ws.y))) return true;
        }
    }
    return false;
}

SceneObject* PointerRouter::hitTest(Vec2 screen) const {
    SceneObject* bestUI = nullptr;
    int bestUIOrder = 0;
    SceneObject* best = nullptr;
    int bestOrder = 0;
    float bestZ = 0;
    auto wants = [](SceneObject& o) {
        for (auto& s : o.scripts())
            if (s->wantsPointer()) return true;
        return false;
    };
    for (SceneObject* o : m_engine.allObjects()) {  // later objects draw on top and win ties
        if (!o->activeInWorld()) continue;
        if (o->uiRect()) {
            const UIImage* img = o->uiImage();
            bool hidden = img && !img->enabled;                        // a switched-off image takes no presses
            bool seeThrough = img && !img->raycast && !o->uiButton();  // a picture that lets presses through
            bool takes = (o->uiButton() || wants(*o)) && !hidden && !seeThrough;
            // The null check lets a first candidate with a negative sort order win over the
            // initial 0.
            if (takes && contains(*o, screen) && (!bestUI || o->uiRect()->sortOrder >= bestUIOrder)) {
                bestUI = o;
                bestUIOrder = o->uiRect()->sortOrder;
            }
            // A UI object never competes as a world object, even if it has colliders and has just
            // refused the press.
            continue;
        }
        if (o->colliders().empty() || !wants(*o) || !contains(*o, screen)) continue;
        int order = o->sprite() ? o->sprite()->sortOrder : 0;
        float z = o->worldPosition().z;
        // Within one sort order the smaller z is in front: z -1 beats z 0, but order 1 at z 5
        // beats both.
        if (!best || order > bestOrder || (order == bestOrder && z <= bestZ)) {
            best = o;
            bestOrder = order;
            bestZ = z;
        }
    }
    return bestUI ? bestUI : best;
}

Vec2 PointerRouter::screenPointOf(SceneObject& o) const {
    for (auto& c : o.colliders())
        if (c.enabled) return m_engine.camera().worldToScreen(o.localToWorld(c.offset));
    return m_engine.camera().worldToScreen(o.worldPosition().xy());
}

void PointerRouter::route() {
    Vec2 p = m_engine.input().pointerScreen();
    auto deliver = [&](SceneObject* o, void (Script::*fn)()) {
        if (!o) return;
        ObjectId id = o->id();
        // The size is read anew each turn because a handler may change the script list; the id,
        // copied beforehand, tells whether the object outlived the call.
        for (size_t i = 0; i < o->scripts().size(); ++i) {
            ((*o->scripts()[i]).*fn)();
            if (!m_engine.get(id)) return;
        }
    };
    if (m_engine.input().pointerWentDown()) {
        SceneObject* hit = hitTest(p);
        m_pressed = hit ? hit->id() : ObjectId{};
        m_pressedUI = {};
        if (hit && hit->uiButton() && hit->uiButton()->interactable) {
            hit->uiButton()->pressed = true;
            m_pressedUI = hit->id();
        }
        deliver(hit, &Script::onPointerDown);
    } else if (m_engine.input().pointerHeld()) {
        deliver(m_engine.get(m_pressed), &Script::onPointerDrag);
    } else if (m_engine.input().pointerWentUp()) {
        SceneObject* o = m_engine.get(m_pressed);
        // Cleared before the handlers run, so pressed() already reports no object inside
        // onPointerUp.
        m_pressed = {};
        deliver(o, &Script::onPointerUp);
        if (SceneObject* ui = m_engine.get(m_pressedUI)) {
            ui->uiButton()->pressed = false;
            if (ui->activeInWorld() && ui->uiButton()->interactable && contains(*ui, p)) sendUIClick(*ui);
        }
        m_pressedUI = {};
    }
}

void PointerRouter::sendUIClick(SceneObject& o) {
    // Copy: a handler may change the bindings or destroy the button.
    std::vector<UIBinding> bindings = o.uiButton()->onClick;
    for (auto& b : bindings)
        if (SceneObject* t = m_engine.get(b.target)) m_engine.sendToScripts(*t, b.handler, b.arg);
}

void PointerRouter::reset() {
    m_pressed = {};
    m_pressedUI = {};
}

}  // namespace dk
