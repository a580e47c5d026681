// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/main_menu.h"

namespace dk {

// Springs the play button into place and turns menu presses into a scene load, a link or a sound
// change. The two volume handlers mirror each other: each shows the other button, hides its own,
// then finds the sound object by name.
void MainMenu::start() {
    SceneObject* play = PlayBtn.get();
    if (!play) return;
    tween(TweenRequest::move(*play).setX(2.54f).setY(-0.33f).setTime(0.6f).setDelay(2.0f).setEase(Ease::Spring).localSpace());
}

void MainMenu::PlayBtnPress() { engine().loadScene("02Selection"); }

void MainMenu::RateUSBtn() { engine().openLink(LinkTarget::StorePage); }

void MainMenu::privacybtn() { engine().openLink(LinkTarget::StudioPage); }

void MainMenu::VolOnPressed() {
    if (SceneObject* o = VolOff.get()) o->setActive(true);
    if (SceneObject* o = VolOn.get()) o->setActive(false);
    // Without the object or its audio, just the buttons swap.
    if (SceneObject* bg = find("SoundBG"); bg && bg->audio()) bg->audio()->stop();
}

void MainMenu::VolOffPressed() {
    if (SceneObject* o = VolOn.get()) o->setActive(true);
    if (SceneObject* o = VolOff.get()) o->setActive(false);
    if (SceneObject* bg = find("SoundBG"); bg && bg->audio()) bg->audio()->play();
}

}  // namespace dk
