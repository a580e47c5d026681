// SPDX-License-Identifier: GPL-3.0-or-later
#include "side/blade.h"

namespace dk {

// Drives a cut from press to release. The update starts or stops the cut on pointer changes and,
// while it lasts, moves the blade and compares its speed measure with the threshold. The press
// frame runs UpdateCut too, but previousPosition was just set to the same point, so the measure is
// 0.
void Blade::start() {
    cam = &engine().camera();
    rb = BodyRef(ObjRef(&object()));
    circleCollider = CircleColliderRef(ObjRef(&object()));
}

Vec2 Blade::pointerWorld() const {
    Vec2 s = engine().input().pointerScreen();
    return cam ? cam->screenToWorld({s.x, s.y, 0}).xy() : Vec2{};
}

void Blade::setCollider(bool on) {
    if (Collider* c = circleCollider.get()) c->enabled = on;
}

void Blade::update() {
    Input& in = engine().input();
    if (in.pointerWentDown()) StartCutting();
    else if (in.pointerWentUp()) StopCutting();
    if (isCutting) UpdateCut();
}

void Blade::StartCutting() {
    isCutting = true;
    currentBladeTrail = bladeTrailTemplate ? ObjRef(engine().instantiate(bladeTrailTemplate, &object())) : ObjRef();
    previousPosition = pointerWorld();
    setCollider(false);
}

void Blade::StopCutting() {
    isCutting = false;
    if (SceneObject* trail = currentBladeTrail.get()) {
        // The trail was created as a child of the blade; detached, it no longer follows the next
        // cut.
        trail->detach();
        // The trail stays where it is and fades: it stops laying new dots at the release point.
        if (ParticleEmitter* p = trail->particles()) p->stop();
        engine().destroyAfter(*trail, kTrailLinger);
    }
    setCollider(false);
}

void Blade::UpdateCut() {
    Vec2 p = pointerWorld();
    object().setWorldPosition({p.x, p.y, object().worldPosition().z});
    if (Body2D* b = rb.get()) b->positionSet = true;
    // Moving 0.12 units in a frame of 1/60 s gives 0.002, above the default 0.001, so the collider
    // goes on.
    float velocity = (p - previousPosition).length() * engine().deltaTime();
    setCollider(velocity > minCuttingVelocity);
    previousPosition = p;
}

}  // namespace dk
