// SPDX-License-Identifier: GPL-3.0-or-later
#include "effects/scale_obj.h"

namespace dk {

// Turns the selected loop choice into text, from which start() gets the loop kind for its single
// scale tween.
const char* looptypeName(Looptypes t) {
    switch (t) {
        case Looptypes::None:
            return "None";
        case Looptypes::PingPong:
            return "PingPong";
        case Looptypes::Once:
            return "Once";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "";
}

void ScaleObj::start() {
    tween(TweenRequest::scale(object())
              .setX(ScaleToPoint)
              .setY(ScaleToPoint)
              .setSpeed(SpeedOfScling)
              .setDelay(DelayInScling)
              .linear()
              .setLoop(loopKindFromText(looptypeName(MySelectedType)))
              .localSpace());
}

}  // namespace dk
