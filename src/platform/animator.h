// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keyframe clips over a few channels, with events that call handlers by name.

#include <string>
#include <variant>
#include <vector>

#include "platform/handler_arg.h"

namespace dk {

class Engine;
class SceneObject;

enum class AnimChannel { PosX, PosY, ScaleX, ScaleY, Rotation, Alpha };

struct AnimKey {
    float time = 0;
    float value = 0;
};

struct AnimTrack {
    AnimChannel channel = AnimChannel::PosX;
    std::vector<AnimKey> keys;  ///< sorted by time; values between keys are interpolated linearly
    float sample(float t) const;
};

struct AnimEvent {
    float time = 0;
    std::string handler;  ///< sent to the scripts of the animator's object
    HandlerArg arg;
};

struct AnimClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;
};

struct Animator {
    std::vector<AnimClip> clips;
    std::string defaultClip;  ///< restarted each time the object becomes active
    bool enabled = true;
    bool keepMotion = false;  ///< reduced motion leaves these clips whole (their motion says something)
    int current = -1;         ///< index into clips, -1 = none
    float time = 0;
    bool finished = false;

    /// Starts the named clip from its beginning; unknown names stop the animator.
    void play(const std::string& clip);
    /// One frame of the current clip on `object`, the object this animator belongs to.
    void advance(Engine& engine, SceneObject& object, float dt);
    const AnimClip* currentClip() const {
        return current >= 0 && current < static_cast<int>(clips.size()) ? &clips[static_cast<size_t>(current)] : nullptr;
    }
};

}  // namespace dk
