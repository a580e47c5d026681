// SPDX-License-Identifier: GPL-3.0-or-later
#include "lemonade/squeezer.h"

#include "gestures/twist_handle.h"
#include "lemonade/liquid_level.h"
#include "lemonade/moves.h"
#include "lemonade/variants.h"
#include "platform/scene_object.h"
#include "tools/object_ops.h"

namespace dk {

// Works through the halves one at a time, with m_done as the index of the current one. start saves
// their places, moves them off to the right and has Bring slide in the first, whose TwistHandle is
// enabled on arrival. Turning it leads to Twisted for a step and to Squeezed at the end, which
// advances m_done and brings the next half or reports completion. Meanwhile update starts and
// stops the trickle.
void Squeezer::start() {
    m_places.clear();
    for (ObjRef& h : Halves) {
        SceneObject* half = h.get();
        // An empty reference still gets an entry, which keeps m_places and Halves on the same
        // indexes.
        m_places.push_back(half ? half->localPosition() : Vec3{});
        if (half) half->setLocalPosition(half->localPosition() + Vec3{moves::kOff, 0, 0});
    }
    startSequence(Bring(0, moves::kSlide));  // while the pitcher slides in with the squeezer on it
}

SceneObject* Squeezer::current() const { return m_done < Halves.size() ? Halves[m_done].get() : nullptr; }

TimedSequence Squeezer::Bring(size_t index, float delay) {
    SceneObject* half = index < Halves.size() ? Halves[index].get() : nullptr;
    if (!half) co_return;
    half->setActive(true);
    tween(moves::slideIn(*half, m_places[index], delay));
    co_await wait(delay + moves::kSlide + 0.1f);
    if (!(half = Halves[index].get())) co_return;
    // Read before twisting is enabled, so the flattening is always reckoned from the full size.
    m_scale = half->localScale().x;
    ops::setActive(Arrows.get(), true);
    ops::setScript<TwistHandle>(half, true);
}

void Squeezer::update() {
    SceneObject* half = current();
    const TwistHandle* twist = half ? half->script<TwistHandle>() : nullptr;
    float turn = half ? half->localRotation() : 0;
    bool turning = twist && twist->held() && turn != m_turn;
    m_turn = turn;
    // Particles are touched only when the state changes, not every frame.
    if (turning == m_trickling) return;
    m_trickling = turning;
    if (turning) ops::playParticles(variants::chosen(Trickle.get()));
    else ops::stopParticles(variants::chosen(Trickle.get()));
}

void Squeezer::Twisted(int32_t steps) {
    engine().playSound("squeeze");
    ops::playParticles(variants::chosen(Drips.get()));
    if (SceneObject* juice = Juice.get())
        if (LiquidLevel* l = juice->script<LiquidLevel>()) l->Rise();
    // Four steps at the default Squash give 1 - 0.18 = 0.82 of the original size.
    if (SceneObject* half = current()) tween(moves::popTo(*half, m_scale * (1.0f - Squash * static_cast<float>(steps)), 0.3f));
}

TimedSequence Squeezer::Squeezed() {
    SceneObject* half = current();
    if (!half) co_return;
    ops::setScript<TwistHandle>(half, false);
    ops::setActive(Arrows.get(), false);
    if (SceneObject* s = Sparkles.get()) {
        Vec3 at = half->worldPosition();
        s->setWorldPosition({at.x, at.y, s->worldPosition().z});
        ops::playParticles(s);
    }
    engine().playSound("swoosh");
    // The squeezed half hops off to the left, spinning.
    tween(moves::slideBy(*half, -11, 2.5f, 0.8f, 0.3f));
    tween(TweenRequest::rotate(*half).setZ(half->localRotation() + 360).setTime(0.8f).setDelay(0.3f).linear().localSpace());
    // From here current() means the next half, so the tweens on the finished one are started
    // first.
    ++m_done;
    if (m_done < Halves.size()) {
        startSequence(Bring(m_done, 0.6f));
        co_return;
    }
    co_await wait(0.9f);
    SceneObject* target = targetObject.get() ? targetObject.get() : &object();
    if (!OnSqueezed.empty()) engine().sendToScripts(*target, OnSqueezed);
}

}  // namespace dk
