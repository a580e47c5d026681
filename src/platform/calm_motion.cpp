// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/calm_motion.h"

#include <algorithm>
#include <cmath>

#include "platform/tween_manager.h"

namespace dk {

float calmEase(Ease kind, float t) {
    if (kind != Ease::Spring && kind != Ease::EaseOutBack) return easeFunction(kind)(t);
    if (t >= 1) return 1;
    if (t <= 0) return 0;
    // The lively curve's difference from a plain ease-out, mostly taken away.
    float plain = 1 - (1 - t) * (1 - t);
    return plain + (easeFunction(kind)(t) - plain) * kCalmAmplitude;
}

float calmTrackValue(const AnimTrack& track, bool loopingClip, float v) {
    if (track.keys.size() < 2 || track.channel == AnimChannel::Alpha) return v;
    float first = track.keys.front().value, last = track.keys.back().value;
    auto [lo, hi] = std::minmax_element(track.keys.begin(), track.keys.end(),
                                        [](const AnimKey& a, const AnimKey& b) { return a.value < b.value; });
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
