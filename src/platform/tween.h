// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One tween issued to the tweening facility.
//
// A tween belongs to the facility, not to its object: switching the object (or a parent of it)
// off does not pause or end it. It keeps moving the object while it is off and its completion
// is called on time, so a chain of steps linked by completions never stalls behind a hidden
// object (a sequence, by contrast, ends with its object; see timed_sequence.h). Only
// destroying the object drops its tweens, silently.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/object_id.h"

namespace dk {

class SceneObject;

enum class TweenKind : uint8_t { Move, Scale, Rotate, Alpha };
enum class Ease : uint8_t { Linear, EaseOutExpo, Spring, EaseInOutSine, EaseOutBack };
enum class LoopKind : uint8_t { None, Loop, PingPong };

/// "none", "loop", "pingpong" / "ping-pong" read without regard to case; anything else is none.
LoopKind loopKindFromText(std::string_view text);

struct TweenRequest {
    ObjectId target;
    TweenKind kind = TweenKind::Move;
    std::optional<float> x, y, z;  ///< only the given components are animated
    float time = 1;                ///< seconds
    std::optional<float> speed;    ///< instead of time: duration = |goal - start| / speed
    float delay = 0;
    Ease ease = Ease::EaseOutExpo;
    LoopKind loop = LoopKind::None;
    bool local = false;         ///< goals in the parent's space
    std::string onComplete;     ///< handler name, "" = none
    ObjectId completionTarget;  ///< whose scripts receive it

    // Fluent construction: TweenRequest::move(obj).setX(1).setTime(0.7f).linear().localSpace()
    static TweenRequest move(const SceneObject& target);
    static TweenRequest scale(const SceneObject& target);
    static TweenRequest rotate(const SceneObject& target);
    /// The object's alpha (sprite tint, UI image and text colours) towards setAlpha's value.
    static TweenRequest alpha(const SceneObject& target);
    TweenRequest& setAlpha(float v) {
        x = v;
        return *this;
    }
    TweenRequest& setX(float v) {
        x = v;
        return *this;
    }
    TweenRequest& setY(float v) {
        y = v;
        return *this;
    }
    TweenRequest& setZ(float v) {
        z = v;
        return *this;
    }
    TweenRequest& setTime(float v) {
        time = v;
        return *this;
    }
    TweenRequest& setSpeed(float v) {
        speed = v;
        return *this;
    }
    TweenRequest& setDelay(float v) {
        delay = v;
        return *this;
    }
    TweenRequest& setEase(Ease e) {
        ease = e;
        return *this;
    }
    TweenRequest& linear() {
        ease = Ease::Linear;
        return *this;
    }
    TweenRequest& setLoop(LoopKind l) {
        loop = l;
        return *this;
    }
    TweenRequest& localSpace(bool on = true) {
        local = on;
        return *this;
    }
    TweenRequest& then(std::string handler, const SceneObject& on);
};

}  // namespace dk
