// SPDX-License-Identifier: GPL-3.0-or-later
#include "side/remove_mud.h"

namespace dk {

int32_t RemoveMud::MudCleanCount = 0;

// Every spot is created with its scene, before any frame: the count starts again with it.
void RemoveMud::awake() { MudCleanCount = 0; }

void RemoveMud::start() {
    TempA = 1;
    IsMudCleaned = true;
}

bool RemoveMud::isBrush(const SceneObject& o) { return o.parent() && o.parent()->name() == "SelectedCars"; }

void RemoveMud::onContactStay(const Contact& c) {
    if (!isBrush(c.other)) return;
    if (SceneObject* hint = find("HandincationBrush"))
        if (Sprite* s = hint->sprite()) s->enabled = false;
    if (SpriteAnimation* a = c.other.spriteAnimation()) a->enabled = true;
    if (Sprite* s = object().sprite()) s->tint = {1, 1, 1, TempA};
    TempA -= kScrubStep;
}

void RemoveMud::onContactEnd(const Contact& c) {
    if (isBrush(c.other)) {
        Brush = ObjRef(&c.other);
        if (SpriteAnimation* a = c.other.spriteAnimation()) a->enabled = false;
    }
    if (TempA <= 0 && IsMudCleaned) {
        IsMudCleaned = false;
        MudCleanCount += 1;
        if (Collider* box = object().boxCollider()) box->enabled = false;
    }
}

void RemoveMud::update() {
    if (MudCleanCount != kSpotsToFinish) return;
    MudCleanCount = kSpotsToFinish + 1;  // the finish runs once, whichever spot sees it first
    if (SceneObject* b = Brush.get()) tween(TweenRequest::move(*b).setX(-10).setTime(1).setDelay(0.01f).linear());
    if (SceneObject* m = NextBtnMenu.get()) m->setActive(true);
}

}  // namespace dk
