// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Base of every game script: the steps the frame loop calls and small helpers to reach the
// engine. The event rules:
// - awake() runs at once when the object is created or copied (scene load, template copy,
//   script added at run time), before the creating call returns;
// - start() runs once, before the script's first frame step: at scene start for scripts on
//   then, on the first frame after a switched-off script is switched on;
// - update() runs every frame while the script is on and its object active in the world;
// - pointer and contact events reach a script whether it is switched on or off.

#include <string>
#include <string_view>

#include "platform/focus_use.h"
#include "platform/handler_arg.h"
#include "platform/object_id.h"
#include "platform/timed_sequence.h"
#include "platform/tween.h"

namespace dk {

class Engine;
class SceneObject;
struct Collider;
struct ScriptClass;

/// One side of a contact, as the script of the other side sees it.
struct Contact {
    SceneObject& other;
    Collider& otherCollider;
};

class Script {
public:
    virtual ~Script() = default;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onContactBegin(const Contact&) {}
    virtual void onContactStay(const Contact&) {}
    virtual void onContactEnd(const Contact&) {}
    virtual void onPointerDown() {}
    virtual void onPointerDrag() {}
    virtual void onPointerUp() {}
    /// Objects whose scripts want pointer events are hit by presses; others let them through.
    virtual bool wantsPointer() const { return false; }
    /// What a select does to this object when the focus ring is on it (playing without a
    /// pointer): a tap by default; a drag handle lifts, a gesture takes a step.
    virtual FocusUse focusUse() const { return FocusUse::Tap; }
    /// One step of the gesture, for FocusUse::Step.
    virtual void focusStep() {}
    /// Seconds a lifted thing that works while it rests on its place (a scrubbing brush) stays
    /// held there after a carry before it is let go; 0 lets go at once.
    virtual float focusDwellSeconds() const { return 0; }
    /// A hint hand's script: what it points at now (the focus ring goes there first), or none.
    virtual ObjectId focusHint() const { return {}; }

    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    bool started() const { return m_started; }

    SceneObject& object() const { return *m_object; }
    Engine& engine() const;
    const ScriptClass& scriptClass() const { return *m_class; }
    /// Whether its class has a stay handler of its own (ScriptClass::hearsContactStay).
    bool hearsContactStay() const;

    // Helpers for scripts.
    /// Hands a sequence to the scheduler; its first step has already run.
    void startSequence(TimedSequence seq);
    /// Calls this script's handler `name` after `delay` seconds (a delayed call).
    void invoke(std::string_view name, float delay);
    /// Starts a tween; a completion without a target goes to this script's object.
    uint32_t tween(TweenRequest request);
    /// The first active object of that exact name, or nullptr.
    SceneObject* find(std::string_view name) const;

    // Engine side.
    void bind(SceneObject* object, const ScriptClass* cls) {
        m_object = object;
        m_class = cls;
    }
    void markStarted() { m_started = true; }
    void setEnabledRaw(bool on) { m_enabled = on; }

private:
    SceneObject* m_object = nullptr;
    const ScriptClass* m_class = nullptr;
    bool m_enabled = true;
    bool m_started = false;
};

}  // namespace dk
