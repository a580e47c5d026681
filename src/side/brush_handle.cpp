// SPDX-License-Identifier: GPL-3.0-or-later
#include "side/brush_handle.h"

namespace dk {

// Lets a brush be dragged from its starting place and slides it back on release. Separately, the
// update carries the state of the sprite animation over to sound and particles.
void BrushHandle::start() { m_home = object().worldPosition(); }

bool BrushHandle::finished() const {
    SceneObject* o = letGoWhenActive.get();
    return o && o->activeInWorld();
}

Vec2 BrushHandle::pointerWorld() const {
    Vec2 s = engine().input().pointerScreen();
    return engine().camera().screenToWorld({s.x, s.y, 0}).xy();
}

void BrushHandle::onPointerDown() {
    if (!enabled() || finished()) return;
    // A slide home still running would pull the brush away from the finger.
    engine().tweens().stop(m_returnTween);
    m_held = true;
    // Keeps the grip point: a brush at x 3 grabbed at 2.5 has offset 0.5, so a finger at 4 puts it
    // at 4.5.
    m_offset = object().worldPosition().xy() - pointerWorld();
}

void BrushHandle::onPointerDrag() {
    if (!m_held || finished()) return;
    Vec2 w = pointerWorld() + m_offset;
    object().setWorldPosition({w.x, w.y, -1});
}

void BrushHandle::onPointerUp() {
    if (!m_held) return;
    m_held = false;
    if (finished()) return;
    m_returnTween = tween(TweenRequest::move(object()).setX(m_home.x).setY(m_home.y).setZ(m_home.z).setTime(returnTime));
}

void BrushHandle::update() {
    if (finished()) m_held = false;
    SpriteAnimation* anim = object().spriteAnimation();
    bool scrubbing = anim && anim->enabled;
    // Acts on changes only, so play and stop are not repeated each frame.
    if (scrubbing == m_scrubbing) return;
    m_scrubbing = scrubbing;
    if (AudioSource* a = object().audio()) {
        if (scrubbing) a->play();
        else a->stop();
    }
    if (ParticleEmitter* p = object().particles()) {
        if (scrubbing) p->play();
        else p->stop();
    }
}

}  // namespace dk
