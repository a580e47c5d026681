// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What both drag handles share: the object follows the pointer at depth -1 while it is held
// and the handle is switched on, and jumps back to its home position on release. A target
// that accepts the object switches the handle off in its contact handler; from then on the
// handle leaves the object's position alone. Pointer events reach the handle whether it is
// switched on or off.

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/script.h"
#include "tools/callback_list.h"

namespace dk {

class DragHandle : public Script {
public:
    /// Home position: the object's world position when the handle starts.
    Vec3 pos;

    CallbackList::Token subscribeDown(std::function<void()> fn) { return ActionDownEvent.subscribe(std::move(fn)); }
    CallbackList::Token subscribeMove(std::function<void()> fn) { return ActionMoveEvent.subscribe(std::move(fn)); }
    CallbackList::Token subscribeUp(std::function<void()> fn) { return ActionUpEvent.subscribe(std::move(fn)); }
    void unsubscribeDown(CallbackList::Token t) { ActionDownEvent.unsubscribe(t); }
    void unsubscribeMove(CallbackList::Token t) { ActionMoveEvent.unsubscribe(t); }
    void unsubscribeUp(CallbackList::Token t) { ActionUpEvent.unsubscribe(t); }

    void start() override;
    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;
    bool wantsPointer() const override { return true; }

    /// The grab offset of the current press (object minus pointer, world).
    Vec3 grabOffset() const { return offset; }

protected:
    /// Whether the object is draggable: the first handle of this handle's own class on the
    /// object is switched on.
    virtual bool switchedOn() const = 0;
    /// Rules keyed on the object's name, run on every press and release.
    virtual void pressRules() {}
    virtual void releaseRules() {}

private:
    Vec3 pointerWorld() const;

    Vec3 screenPoint;  // only its z is used, as the conversion's depth; it stays 0
    Vec3 offset;
    CallbackList ActionDownEvent;
    CallbackList ActionMoveEvent;
    CallbackList ActionUpEvent;
};

/// Whether the player can drag `o` now: its first DragScissor or its first Drag is switched on,
/// or its first gesture takes presses and is not done yet.
bool draggable(const SceneObject& o);

class Drag;
class DragScissor;
class GestureHandle;
/// The same for an object whose first DragScissor, Drag and gesture are these (any may be null).
bool draggableWith(const DragScissor* scissor, const Drag* drag, const GestureHandle* gesture);

}  // namespace dk
