#include "platform/animator.h"

namespace dk {

float AnimTrack::sample(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const AnimKey& a = keys[i - 1];
            const AnimKey& b = keys[i];
            float span = b.time - a.time;
            float u = span > 0 ? (t - a.time) / span : 1;
            return a.value + (b.value - a.value) * u;
        }
    }
    return keys.back().value;
}

void Animator::play(const std::string& clip) {
    current = -1;
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == clip) current = static_cast<int>(i);
    time = 0;
    finished = false;
}

}  // namespace dk
