// SPDX-License-Identifier: GPL-3.0-or-later
#include "side/on_down.h"

#include <string>

#include "shell/sound_effect.h"

namespace dk {

// Counts finds across all elements through two shared statics. Each element's start clears both,
// so the elements must have started before the first find. A press adds one, and whichever element
// updates first after the sixteenth shows its completion objects.
int32_t on_down::value = 0;
bool on_down::s_completed = false;

void on_down::start() {
    value = 0;
    s_completed = false;
}

void on_down::onPointerDown() {
    UIImage* image = object().uiImage();
    if (image && !image->enabled) return;  // hidden after a find: not there to be pressed
    Vec3 at = object().worldPosition();
    if (items.size() > 0)
        if (SceneObject* m = items[0].get()) m->setWorldPosition(at);
    if (items.size() > 1)
        if (SceneObject* m = items[1].get()) m->setWorldPosition({at.x - 1, at.y, at.z});
    if (image) image->enabled = false;
    // The markers are shown only after they have been moved, so they never appear at their old
    // place.
    for (size_t i = 0; i < 2 && i < items.size(); ++i)
        if (SceneObject* m = items[i].get()) m->setActive(true);
    value += 1;
    if (UIText* t = count.get()) t->text = std::to_string(value);
    // The method is called by name, so the string must match active, which makes the image
    // pressable again.
    invoke("active", kHiddenSeconds);
    playSoundEffect(1);
}

void on_down::active() {
    if (UIImage* image = object().uiImage()) image->enabled = true;
}

void on_down::next() {
    if (SceneObject* b = nextbtn.get()) b->setActive(true);
}

void on_down::update() {
    // At 15 finds this returns; at 16 it goes on, once.
    if (s_completed || value < kFindsToComplete) return;
    s_completed = true;  // once for the scene, though every element checks
    if (SceneObject* c = comp.get()) c->setActive(true);
    if (SceneObject* m = mazy.get()) m->setActive(true);
    playSoundEffect(2);
}

}  // namespace dk
