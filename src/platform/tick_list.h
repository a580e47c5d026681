// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The objects whose parts the frame advances (sounds, sprite animations, particles, animators),
// kept in the order a walk of the scene would meet them: roots in creation order, each followed
// by its children in turn. A frame then costs what ticks, not every object of the scene.
//
// Objects join when they gain such a part and leave when destroyed; a re-parent that moves one
// of them only marks the order stale, and the next walk rebuilds it from the whole scene once.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/scene_object.h"

namespace dk {

/// Whether `a` comes before `b` in a walk of the scene (an object before its children).
bool walkOrderBefore(const SceneObject& a, const SceneObject& b);

class TickList {
public:
    /// `o` has just gained its first ticking part.
    void add(SceneObject& o);
    /// `o` has moved in the hierarchy: the order is stale if it, or one below it, ticks.
    void moved(SceneObject& o);
    /// Drops the destroyed objects: call as soon as one that ticks is destroyed.
    void dropDestroyed();
    bool stale() const { return m_stale; }
    /// Replaces the list with the ticking objects of `walk` (every live object, in walk order).
    void rebuild(const std::vector<SceneObject*>& walk);

    /// Visits the list in order. Objects destroyed on the way are skipped; objects made on the
    /// way wait for the next walk; one that starts ticking on the way is met if it lies ahead.
    template <class Fn> void walk(uint64_t createdUpTo, Fn&& visit);
    size_t size() const { return m_list.size(); }

private:
    std::vector<SceneObject*> m_list;
    bool m_stale = false;
    bool m_walking = false;
    size_t m_next = 0;           ///< during a walk: the entry visited next
    uint64_t m_createdUpTo = 0;  ///< during a walk: objects made later are not visited
};

template <class Fn> void TickList::walk(uint64_t createdUpTo, Fn&& visit) {
    m_walking = true;
    m_createdUpTo = createdUpTo;
    // Entries come and go while visiting (the visit runs game code): m_next follows them.
    for (m_next = 0; m_next < m_list.size();) {
        if (m_next + 4 < m_list.size()) __builtin_prefetch(m_list[m_next + 4]);
        SceneObject* o = m_list[m_next++];
        if (o->destroyed() || o->creationOrder() > m_createdUpTo) continue;
        visit(*o);
    }
    m_walking = false;
}

}  // namespace dk
