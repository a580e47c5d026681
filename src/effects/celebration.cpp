// SPDX-License-Identifier: GPL-3.0-or-later
#include "effects/celebration.h"

#include <algorithm>

#include "effects/vfx_controller.h"

namespace dk {

// Two paths lead to one run: start() cues at once when nothing is watched, otherwise update()
// polls until a watched object is active in the world. Both go through Celebrate(), where m_cued
// lets Run() start only once.
void Celebration::start() {
    if (Watch.empty()) Celebrate();
}

void Celebration::update() {
    if (!m_cued && watchedShows()) Celebrate();
}

bool Celebration::watchedShows() const {
    return std::any_of(Watch.begin(), Watch.end(), [](const ObjRef& r) {
        SceneObject* o = r.get();
        return o && o->activeInWorld();
    });
}

void Celebration::Celebrate() {
    if (m_cued) return;
    m_cued = true;
    startSequence(Run());
}

TimedSequence Celebration::Run() {
    if (Delay > 0) co_await wait(Delay);
    for (ParticleRef& p : Confetti)
        if (ParticleEmitter* e = p.get()) e->play();
    if (Stars > 0)
        if (vfxController* stars = object().script<vfxController>()) stars->ChangedLevel(Stars);
    if (Cheer.empty()) co_return;
    // Counted from the burst: Delay 1 and CheerDelay 0.5 put the cheer 1.5 s after the cue.
    if (CheerDelay > 0) co_await wait(CheerDelay);
    engine().playSound(Cheer);
}

}  // namespace dk
