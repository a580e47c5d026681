// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The motions the lemonade station's scripts share, so that every tool comes in, tips and pops
// alike: a tool slides in over 0.7 s with a little overshoot, as at the other stations.

#include "platform/scene_object.h"
#include "platform/tween.h"

namespace dk::moves {

inline constexpr float kSlide = 0.7f;  ///< seconds a tool takes to slide in or out
inline constexpr float kOff = 12;      ///< how far off the counter a tool waits

/// Slides `o` (in its parent's space) to `place`.
inline TweenRequest slideIn(SceneObject& o, Vec3 place, float delay = 0) {
    return TweenRequest::move(o).setX(place.x).setY(place.y).setTime(kSlide).setDelay(delay).setEase(Ease::EaseOutBack).localSpace();
}
/// Moves `o` by (dx, dy) in its parent's space, smoothly.
inline TweenRequest slideBy(SceneObject& o, float dx, float dy, float time = kSlide, float delay = 0) {
    Vec3 p = o.localPosition();
    return TweenRequest::move(o).setX(p.x + dx).setY(p.y + dy).setTime(time).setDelay(delay).setEase(Ease::EaseInOutSine).localSpace();
}
/// Scales `o` evenly to `scale`, springing.
inline TweenRequest popTo(SceneObject& o, float scale, float time, float delay = 0) {
    return TweenRequest::scale(o).setX(scale).setY(scale).setTime(time).setDelay(delay).setEase(Ease::Spring);
}

}  // namespace dk::moves
