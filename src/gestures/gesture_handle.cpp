// SPDX-License-Identifier: GPL-3.0-or-later
#include "gestures/gesture_handle.h"

#include "platform/check.h"
#include "platform/scene_object.h"

namespace dk {

// Runs the life of a press for the gesture classes and leaves the geometry to their hooks. A press
// sets m_held and calls pressed(); while it is set, drags reach dragged() and the release reaches
// released(). The hooks move the object with place() and send their news through report() and
// finish(). A setUp() that fails marks the handle broken, which shuts out both presses and
// stepOnce().
void GestureHandle::start() {
    m_restZ = object().worldPosition().z;
    m_broken = !setUp();
}

bool GestureHandle::live() const { return enabled() && object().activeInWorld(); }

Vec2 GestureHandle::finger() const {
    Vec2 s = engine().input().pointerScreen();
    return engine().camera().screenToWorld({s.x, s.y, 0}).xy();
}

void GestureHandle::onPointerDown() {
    // Before its start (a press in the object's first frame) the handle knows no home yet.
    if (!live() || m_broken || !started()) return;
    m_held = true;
    pressed(finger());
}

void GestureHandle::onPointerDrag() {
    if (!m_held) return;
    if (!live()) {
        m_held = false;  // let go where it is, only no longer lifted
        if (lift) {
            Vec3 p = object().worldPosition();
            object().setWorldPosition({p.x, p.y, m_restZ});
        }
        return;
    }
    dragged(finger());
}

void GestureHandle::onPointerUp() {
    if (!m_held) return;
    // Cleared before released() runs, so a place() call in there puts a lifted object back at its
    // resting z.
    m_held = false;
    if (live()) released();
    else if (lift) {
        Vec3 p = object().worldPosition();
        object().setWorldPosition({p.x, p.y, m_restZ});
    }
}

void GestureHandle::stepOnce() {
    if (!live() || m_broken || !started() || m_held) return;
    stepped();
}

bool GestureHandle::problem(const std::string& what) const {
    reportCheckFailure(__FILE__, __LINE__, scriptClass().name + " on object '" + object().name() + "': " + what);
    return false;
}

bool GestureHandle::report(const std::string& handler, const HandlerArg& arg) {
    if (handler.empty()) return true;
    // The handler may destroy this object, so its id is kept aside. The return looks the id up
    // first and calls live() only if the object is still there.
    ObjectId self = object().id();
    // Only a reference that was never set falls back to this object. One whose object is gone
    // gives null, and nothing is sent.
    SceneObject* target = targetObject.id().valid() ? targetObject.get() : &object();
    if (target && engine().sendToScripts(*target, handler, arg) == 0) {
        std::string classes;
        for (auto& s : target->scripts()) classes += (classes.empty() ? "" : ", ") + s->scriptClass().name;
        reportCheckFailure(__FILE__, __LINE__,
                           scriptClass().name + " on object '" + object().name() + "' sends '" + handler + "': no script of object '" +
                               target->name() + "' (" + (classes.empty() ? std::string("no scripts") : classes) + ") declares it");
    }
    // A target that is gone (its reference outlived it) has nobody left to tell.
    return engine().get(self) && live();
}

bool GestureHandle::finish(const std::string& handler) {
    if (m_done) return true;
    // Set before sending, so a handler that asks done() gets true and one that leads back here
    // sends nothing twice.
    m_done = true;
    return report(handler);
}

// The z depends on m_held at the moment of the call, so a lifted object drops only when it is
// placed again after the release.
void GestureHandle::place(Vec2 p) { object().setWorldPosition({p.x, p.y, m_held && lift ? -1.0f : m_restZ}); }

}  // namespace dk
