// SPDX-License-Identifier: GPL-3.0-or-later
#include "side/fruit.h"

#include <cmath>

namespace dk {

float Fruit::cutRotation(Vec2 d) {
    if (d.x == 0 && d.y == 0) return 0;
    // The sliced sprites are cut along their own up axis: turn up (0, 1) onto d.
    return radToDeg(std::atan2(-d.x, d.y));
}

void Fruit::start() {
    rb = BodyRef(ObjRef(&object()));
    if (Body2D* b = rb.get()) {
        Vec2 up = object().up();
        b->pendingImpulse = b->pendingImpulse + Vec2{up.x * startForce, up.y * startForce};
    }
}

void Fruit::onContactBegin(const Contact& c) {
    if (c.other.tag() != "Blade") return;
    Vec3 here = object().worldPosition();
    Vec2 d = (c.other.worldPosition().xy() - here.xy()).normalized();
    if (fruitSlicedTemplate)
        if (SceneObject* sliced = engine().instantiate(fruitSlicedTemplate, here, cutRotation(d)))
            engine().destroyAfter(*sliced, kSlicedLifetime);
    engine().destroy(object());
}

}  // namespace dk
