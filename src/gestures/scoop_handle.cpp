// SPDX-License-Identifier: GPL-3.0-or-later
#include "gestures/scoop_handle.h"

#include <algorithm>
#include <cmath>

#include "platform/scene_object.h"

namespace dk {

// Fills and empties a carried scoop by following the path of its tip between two collider areas. A
// press records the grab and the tip's place; each drag moves the object, works out the new tip
// and feeds the stretch between the two to the track, with both areas read afresh. Drags and
// fingerless steps end in reportEvent(), which turns the track's event into handler calls and the
// finish.
ScoopArea scoopAreaOf(SceneObject* o) {
    // Negative half-sizes mark an area that holds no point, not even its centre.
    ScoopArea none{{}, {-1, -1}};
    if (!o || !o->activeInWorld()) return none;
    Vec3 scale = o->worldScale();
    // A mirrored object has a negative scale: sizes need it positive, while the collider's offset
    // below keeps the sign so that it flips too.
    Vec2 s{std::abs(scale.x), std::abs(scale.y)};
    Vec2 centre = o->worldPosition().xy();
    if (Collider* box = o->boxCollider())
        return {centre + Vec2{box->offset.x * scale.x, box->offset.y * scale.y}, Vec2{box->size.x * s.x, box->size.y * s.y} * 0.5f};
    if (Collider* circle = o->circleCollider())
        return {centre + Vec2{circle->offset.x * scale.x, circle->offset.y * scale.y}, Vec2{circle->radius * s.x, circle->radius * s.y}};
    return none;
}

bool ScoopHandle::setUp() {
    m_home = object().worldPosition();
    if (!source.id().valid() || !target.id().valid()) return problem("source and target must both be set");
    if (scoopsNeeded < 1) return problem("scoopsNeeded must be 1 or more");
    return true;
}

float ScoopHandle::progress() const {
    return std::min(1.0f, static_cast<float>(scoops()) / static_cast<float>(std::max<int32_t>(scoopsNeeded, 1)));
}

Vec2 ScoopHandle::tipInWorld() const {
    Vec3 scale = object().worldScale();
    // Scaled first, then turned; the other order would skew the tip under an uneven scale.
    return object().worldPosition().xy() + rotate({tip.x * scale.x, tip.y * scale.y}, object().worldRotation());
}

void ScoopHandle::pressed(Vec2 finger) {
    engine().tweens().stop(m_return);  // caught on its way home: carried on from where it is
    m_grab = object().worldPosition().xy() - finger;
    m_lastTip = tipInWorld();
}

void ScoopHandle::dragged(Vec2 finger) {
    place(finger + m_grab);
    Vec2 now = tipInWorld();
    Vec2 from = m_lastTip;
    m_lastTip = now;
    reportEvent(m_track.feed(from, now, scoopAreaOf(source.get()), scoopAreaOf(target.get())));
}

void ScoopHandle::released() {
    if (returnTime > 0) m_return = tween(TweenRequest::move(object()).setX(m_home.x).setY(m_home.y).setZ(m_home.z).setTime(returnTime));
    else object().setWorldPosition(m_home);
}

void ScoopHandle::stepped() { reportEvent(m_track.stepOnce()); }

bool ScoopHandle::reportEvent(ScoopTrack::Event e) {
    using Event = ScoopTrack::Event;
    if (e == Event::None) return true;
    // The scoop being filled is the one after those emptied; a sweep that emptied it already
    // counted it.
    if (e == Event::Filled || e == Event::FilledAndEmptied) {
        // With two emptied, Filled sends 3; when one sweep does both, scoops() is already 3 and is
        // sent as it is.
        int32_t carried = scoops() + (e == Event::Filled ? 1 : 0);
        if (!report(OnFill, HandlerArg(carried))) return false;
    }
    if (e == Event::Filled) return true;
    if (!report(OnPour, HandlerArg(scoops()))) return false;
    return scoops() < scoopsNeeded || finish(OnDone);
}

}  // namespace dk
