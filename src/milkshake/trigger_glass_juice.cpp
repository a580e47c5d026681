// SPDX-License-Identifier: GPL-3.0-or-later
#include "milkshake/trigger_glass_juice.h"

#include "platform/scene_object.h"
#include "shell/game_manager.h"
#include "tools/drag_scissor.h"
#include "tools/object_ops.h"

namespace dk {

namespace {
// Pours the milkshake as one timed sequence started by the contact with "Jug". Waits, not tween
// completions, set the pace, so each wait has to outlast the moves before it. The flavour comes
// from GameManager, and a value outside 1 to 3 shows neither stream nor glass while the rest of
// the sequence still runs.
TweenRequest overGlass(SceneObject& jug, float x) {
    return TweenRequest::move(jug).setX(x).setY(1.4f).setTime(0.5f).setDelay(0.1f).linear().localSpace();
}

bool knownFlavour(int32_t juiceno) { return juiceno >= 1 && juiceno <= 3; }

SceneObject* streamOf(SceneObject* jug, int32_t juiceno) {
    return knownFlavour(juiceno) ? ops::childOf(jug, 3 + static_cast<size_t>(juiceno)) : nullptr;
}
}  // namespace

// The sequence goes on long after this callback has returned, so it gets an ObjRef and not the
// contact itself.
void TriggerGlassJuice::onContactBegin(const Contact& c) { startSequence(ContactBegin(ObjRef(&c.other))); }

TimedSequence TriggerGlassJuice::ContactBegin(ObjRef other) {
    SceneObject* o = other.get();
    if (!o || o->name() != "Jug") co_return;
    ops::setActive(ops::childOf(find("GlassHands"), 0), false);
    // With collider and drag handle off, the jug can neither touch the target again nor be pulled
    // away while pouring.
    ops::setBoxCollider(o, false);
    ops::setScript<DragScissor>(o, false);
    if (SceneObject* jug = find("Jug")) {
        tween(overGlass(*jug, -1.19f));
        tween(TweenRequest::rotate(*jug).setZ(45).setTime(0.5f).setDelay(0.1f).linear().localSpace());
    }
    // Move and tilt run together and end after 0.6 s, so the jug rests about 0.5 s before pouring.
    co_await wait(1.1f);

    // Pour: streams are the jug's children 4, 5, 6 for flavours 1, 2, 3.
    if (SceneObject* stream = streamOf(find("Jug"), GameManager::Instance().Juiceno)) {
        ops::setActive(stream, true);
        ops::setSpriteAnimation(stream, true);
    }
    co_await wait(1.0f);

    // Fill: the stream stops and the glass of that flavour (child 0, 1, 2 of "Glasses") shows.
    // The flavour is read again: it is the one recorded now that decides.
    if (SceneObject* jug = find("Jug")) tween(overGlass(*jug, -1.19f));
    const int32_t now = GameManager::Instance().Juiceno;
    if (SceneObject* stream = streamOf(find("Jug"), now)) {
        ops::setActive(stream, false);
        ops::setSpriteAnimation(stream, false);
    }
    // The check also protects the index: a flavour of 0 would turn -1 into a huge size_t.
    if (knownFlavour(now)) ops::setActive(ops::childOf(find("Glasses"), static_cast<size_t>(now - 1)), true);
    co_await wait(1.0f);

    if (SceneObject* jug = find("Jug")) tween(overGlass(*jug, -10.19f));
    co_await wait(4.0f);
    engine().loadScene("02Selection");
}

}  // namespace dk
