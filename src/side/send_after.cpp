// SPDX-License-Identifier: GPL-3.0-or-later
#include "side/send_after.h"

namespace dk {

// Looks `target` up only after the wait; an empty reference sends nothing.
TimedSequence SendAfter::Run() {
    co_await wait(delay);
    if (SceneObject* t = target.get()) engine().sendToScripts(*t, handler);
}

}  // namespace dk
