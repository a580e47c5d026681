// SPDX-License-Identifier: GPL-3.0-or-later
#include "side/slice_counter.h"

namespace dk {

namespace {
uint64_t key(ObjectId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; }
}  // namespace

void SliceCounter::start() {
    if (UIText* t = countText.get()) t->text = "0/" + std::to_string(goal);
}

void SliceCounter::update() {
    if (m_done) return;
    for (SceneObject* o : engine().findAllWithTag(slicedTag))
        if (m_seen.insert(key(o->id())).second) ++m_cuts;
    // The text is rebuilt only when the number on it changes, not every frame.
    const int32_t shown = m_cuts < goal ? m_cuts : goal;
    if (m_shown != shown) {
        m_shown = shown;
        if (UIText* t = countText.get()) t->text = std::to_string(shown) + "/" + std::to_string(goal);
    }
    if (m_cuts < goal) return;
    m_done = true;
    for (ObjRef& r : stopOnFinish)
        if (SceneObject* o = r.get()) o->setActive(false);
    if (SceneObject* f = finish.get()) f->setActive(true);
}

}  // namespace dk
