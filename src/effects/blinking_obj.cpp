// SPDX-License-Identifier: GPL-3.0-or-later
#include "effects/blinking_obj.h"

namespace dk {

TimedSequence BlinkingObj::Blinker() {
    if (!IsBlinking) co_return;
    setRenderer(true);
    co_await wait(BlinkingSpeed);
    setRenderer(false);
    co_await wait(BlinkingSpeed);
    startSequence(Blinker());
}

// The drawing part of the object: its sprite, or its UI image when it is a UI element.
void BlinkingObj::setRenderer(bool on) {
    if (Sprite* s = object().sprite()) s->enabled = on;
    else if (UIImage* img = object().uiImage()) img->enabled = on;
}

}  // namespace dk
