// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/headless_loop.h"

#include <cstdio>

#include "platform/input.h"

namespace dk {

// Steps the engine with an input state that is never changed, until the quit flag is set or the
// last frame is reached. A negative frame number means no limit, or no screenshot. The result is 2
// when the frame limit rules the screenshot out, 1 when the screenshot fails or is never taken,
// and 0 otherwise.
int runHeadless(GameHost& host, const Options& o, RunControl& control) {
    Engine& engine = host.engine();
    InputState input;
    long last = lastFrame(o);
    long shotAt = screenshotFrame(o);
    if (shotAt >= 0) {
        if (last >= 0 && last < shotAt) {
            std::fprintf(stderr, "drink-kitchen: the run stops at frame %ld, before the screenshot at frame %ld\n", last, shotAt);
            return 2;
        }
        last = shotAt;  // headless, the screenshot ends the run
    }
    bool shot = false;
    while (!control.quit && (last < 0 || static_cast<long>(engine.frameCount()) < last)) {
        engine.frame(input);
        (void)engine.takeAudioEvents();  // no sound device: nothing to play them on
        // Tested after the frame has run, so a quit raised during the screenshot's own frame still
        // leaves the picture taken.
        if (static_cast<long>(engine.frameCount()) == shotAt) {
            std::string error;
            if (!host.screenshot(o.screenshot, &error)) {
                std::fprintf(stderr, "drink-kitchen: %s\n", error.c_str());
                return 1;
            }
            shot = true;
        }
    }
    if (shotAt >= 0 && !shot) {
        std::fprintf(stderr, "drink-kitchen: the game quit at frame %llu, before the screenshot\n",
                     static_cast<unsigned long long>(engine.frameCount()));
        return 1;
    }
    return 0;
}

}  // namespace dk
