// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/calm_motion.h"

#include <algorithm>
#include <cmath>

#include "platform/tween_manager.h"

namespace dk {

namespace {
/// When a lively curve first reaches its goal; before then it is left exactly as it is.
float firstArrival(Ease kind) {
    switch (kind) {
        case Ease::Spring:
            return 0.2f;  // where its cosine first crosses zero
        case Ease::EaseOutBack: {
            const float c = 1.70158f;
            return 1 - c / (c + 1);
        }
        default:
            return 1;
    }
}
}  // namespace

float calmEase(Ease kind, float t) {
    float e = easeFunction(kind)(t);
    if (kind != Ease::Spring && kind != Ease::EaseOutBack) return e;
    if (t <= firstArrival(kind) || t >= 1) return e;
    // Past the goal and back: the swing about it, mostly taken away.
    return 1 + (e - 1) * kCalmAmplitude;
}

float calmTrackValue(const AnimTrack& track, bool loopingClip, float v) {
    if (track.keys.size() < 2 || track.channel == AnimChannel::Alpha) return v;
    float first = track.keys.front().value, last = track.keys.back().value;
    auto [lo, hi] =
        std::minmax_element(track.keys.begin(), track.keys.end(), [](const AnimKey& a, const AnimKey& b) { return a.value < b.value; });
    float low = lo->value, high = hi->value;
    bool turning = track.channel == AnimChannel::Rotation;
    if (loopingClip) {
        if (track.channel == AnimChannel::PosX || track.channel == AnimChannel::PosY) return v;
        if (turning && high - low >= 359.0f) return first;
        // A sway rests upright, between its ends; a pulse or a hop rests where it starts.
        float rest = turning ? (low + high) / 2 : first;
        return rest + (v - rest) * kCalmAmplitude;
    }
    float from = std::min(first, last), to = std::max(first, last);
    if (from == to) return v;  // out and back (a card that shows and hides): its size says something
    if (v > to) return to + (v - to) * kCalmAmplitude;
    if (v < from) return from + (v - from) * kCalmAmplitude;
    return v;
}

float calmLoopProgress(TweenKind kind, float eased) { return kind == TweenKind::Rotate ? 0.0f : eased * kCalmAmplitude; }

}  // namespace dk
