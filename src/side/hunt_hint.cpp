// SPDX-License-Identifier: GPL-3.0-or-later
#include "side/hunt_hint.h"

#include "platform/ui.h"

namespace dk {

// Each frame switched-off images are folded into m_found, which runs parallel to Items. A find or
// an active Done restarts the wait and hides the hand. Otherwise, once Delay has passed, the hand
// goes to the first active item without a flag.
void HuntHint::start() {
    m_found.assign(Items.size(), false);
    m_waited = 0;
    show(nullptr);
}

bool HuntHint::noteFinds() {
    bool any = false;
    for (size_t i = 0; i < Items.size(); ++i) {
        SceneObject* o = Items[i].get();
        // A flag outlives the image being enabled again, so one item neither restarts the wait
        // twice nor gets a second hint.
        if (m_found[i] || !o || !o->uiImage() || o->uiImage()->enabled) continue;
        m_found[i] = true;
        any = true;
    }
    return any;
}

void HuntHint::update() {
    if (m_found.size() != Items.size()) m_found.assign(Items.size(), false);
    SceneObject* done = Done.get();
    // noteFinds comes first so that finds are recorded even while Done is active.
    if (noteFinds() || (done && done->activeInWorld())) {
        m_waited = 0;
        show(nullptr);
        return;
    }
    m_waited += engine().deltaTime();
    if (m_waited < Delay) return;
    SceneObject* next = nullptr;
    for (size_t i = 0; i < Items.size() && !next; ++i)
        if (!m_found[i] && Items[i].get() && Items[i]->activeInWorld()) next = Items[i].get();
    show(next);
}

void HuntHint::show(SceneObject* at) {
    SceneObject* hand = Hand.get();
    if (!hand) return;
    if (at) {
        Vec3 p = at->worldPosition();
        object().setWorldPosition({p.x + Offset.x, p.y + Offset.y, p.z});
    }
    if (hand->activeSelf() != (at != nullptr)) hand->setActive(at != nullptr);
}

}  // namespace dk
