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
    if (UIText* t = countText.get()) t->text = std::to_string(m_cuts < goal ? m_cuts : goal) + "/" + std::to_string(goal);
    if (m_cuts < goal) return;
    m_done = true;
    for (ObjRef& r : stopOnFinish)
        if (SceneObject* o = r.get()) o->setActive(false);
    if (SceneObject* f = finish.get()) f->setActive(true);
}

}  // namespace dk
