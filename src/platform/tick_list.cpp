// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tick_list.h"

#include <algorithm>

namespace dk {

namespace {
size_t depthOf(const SceneObject* o) {
    size_t d = 0;
    for (; o->parent(); o = o->parent()) ++d;
    return d;
}

bool anyTicks(const SceneObject& o) {
    if (o.ticks()) return true;
    for (const SceneObject* c : o.children())
        if (anyTicks(*c)) return true;
    return false;
}
}  // namespace

bool walkOrderBefore(const SceneObject& a, const SceneObject& b) {
    if (&a == &b) return false;
    size_t da = depthOf(&a), db = depthOf(&b);
    const SceneObject* x = &a;
    const SceneObject* y = &b;
    for (size_t d = da; d > db; --d) x = x->parent();
    for (size_t d = db; d > da; --d) y = y->parent();
    if (x == y) return da < db;  // one holds the other: the holder comes first
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    if (!x->parent()) return x->creationOrder() < y->creationOrder();
    // Siblings: the one met first from the back is the later one (new children sit there).
    const auto& kids = x->parent()->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        if (*it == x) return false;
        if (*it == y) return true;
    }
    return false;
}

void TickList::add(SceneObject& o) {
    if (m_stale && !m_walking) return;  // the rebuild before the next walk finds it
    auto before = [](const SceneObject* e, const SceneObject* v) { return walkOrderBefore(*e, *v); };
    // Most objects are made after the ones already listed: try the end first.
    auto at = m_list.empty() || before(m_list.back(), &o) ? m_list.end() : std::lower_bound(m_list.begin(), m_list.end(), &o, before);
    size_t index = static_cast<size_t>(at - m_list.begin());
    m_list.insert(at, &o);
    if (m_walking && index < m_next) ++m_next;
}

void TickList::moved(SceneObject& o) {
    if (!m_stale && anyTicks(o)) m_stale = true;
}

void TickList::dropDestroyed() {
    size_t kept = 0;
    size_t next = m_next;
    for (size_t i = 0; i < m_list.size(); ++i) {
        if (m_list[i]->destroyed()) {
            if (m_walking && i < m_next) --next;
            continue;
        }
        m_list[kept++] = m_list[i];
    }
    m_list.resize(kept);
    m_next = next;
}

void TickList::rebuild(const std::vector<SceneObject*>& walk) {
    m_list.clear();
    for (SceneObject* o : walk)
        if (o->ticks()) m_list.push_back(o);
    m_stale = false;
}

}  // namespace dk
