// SPDX-License-Identifier: GPL-3.0-or-later
#include "gestures/path_handle.h"

#include <cmath>

#include "platform/scene_object.h"

namespace dk {

// Carries an object along a measured path and turns the distance covered into drops, percent
// reports and a finish. The set-up here rejects a path without length, then makes the drops ahead
// of time. A drag and a fingerless step both advance the track and then go through moved(), which
// places the object, shows drops and reports, in that order.
bool PathHandle::setUp() {
    m_track.setPath(points, dropTemplate ? dropSpacing : 0.0f);
    if (m_track.length() <= 0) return problem("its path has no length (" + std::to_string(points.size()) + " points, none apart)");
    if (maxStep <= 0) return problem("maxStep must be above 0: the object could not move");
    makeDrops();
    return true;
}

void PathHandle::makeDrops() {
    if (m_track.dropCount() == 0) return;
    // Made under a hidden holder, so they are not seen and their sounds and animations start
    // only when each is shown.
    SceneObject& holder = engine().createObject(object().name() + " drops");
    holder.setActive(false);
    m_drops.reserve(m_track.dropCount());
    for (size_t i = 0; i < m_track.dropCount(); ++i) {
        SceneObject* d = engine().instantiate(dropTemplate, &holder);
        if (!d) break;
        Vec2 p = m_track.pointAt(m_track.dropDistance(i));
        d->setWorldPosition({p.x, p.y, d->worldPosition().z});
        m_drops.emplace_back(d);
    }
}

// Measured to the path point under the object, so `offset` comes off here and goes back on in
// moved().
void PathHandle::pressed(Vec2 finger) { m_grab = object().worldPosition().xy() - offset - finger; }

void PathHandle::dragged(Vec2 finger) {
    m_track.follow(finger + m_grab, maxStep);
    moved();
}

void PathHandle::released() { place(object().worldPosition().xy()); }

void PathHandle::stepped() {
    m_track.advance(m_track.length() * kSwitchStep);
    moved();
}

void PathHandle::moved() {
    place(m_track.pointAt(m_track.position()) + offset);
    size_t reached = m_track.dropsReached();
    // `m_shown` only grows, so going back hides nothing; a drop that no longer exists is passed
    // over but still counted.
    for (; m_shown < reached && m_shown < m_drops.size(); ++m_shown)
        if (SceneObject* d = m_drops[m_shown].get()) d->setParent(dropParent.get());
    // The small addition absorbs float error: 28.9999 counts as 29, not 28.
    auto percent = static_cast<int32_t>(std::floor(m_track.progress() * 100.0f + 1e-3f));
    if (percent > m_percent) {
        m_percent = percent;
        if (!report(OnProgress, HandlerArg(percent))) return;
    }
    if (m_track.done()) finish(OnDone);
}

}  // namespace dk
