// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reduced motion: how the engine calms its moving parts for a player who needs it. Only the
// look changes: every duration, every end value and every event stays where it was, so a
// game played calm reaches the same scenes at the same frames.

#include <cstdint>

#include "platform/animator.h"
#include "platform/tween.h"

namespace dk {

/// Emitters make one particle of this many (the first of every run of them).
inline constexpr uint32_t kCalmParticleShare = 3;
/// What is left of a shake, a sway, a pulse or an overshoot.
inline constexpr float kCalmAmplitude = 0.4f;

/// An ease's value at t, its overshoot and wobble mostly taken out. Until it first reaches its
/// goal the curve is the same, so what it passes on the way (a trigger) it passes at the same
/// frame; it ends at 1 at the same time. Eases that never overshoot come back unchanged.
float calmEase(Ease kind, float t);

/// A track's value `v` calmed: an endless spin (a looping clip turning a whole turn) stands
/// still at its first key; a looping sway or pulse swings less about where it rests; a clip
/// that goes somewhere overshoots its goal less. Alpha and a looping clip's position (a hand
/// that points) are left as they are.
float calmTrackValue(const AnimTrack& track, bool loopingClip, float v);

/// How far along its way (0..1, the ease applied) a looping tween shows its object: a looping
/// turn stands still, a looping sway or pulse goes a part of the way.
float calmLoopProgress(TweenKind kind, float eased);

}  // namespace dk
