// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tween.h"

#include <cctype>

#include "platform/scene_object.h"

namespace dk {

// Reads loop names and builds the basic TweenRequest. Loop names lose case, hyphens, underscores
// and spaces before comparison, so "Ping-Pong" and "ping_pong" both become "pingpong". The four
// factories share make, which sets target and kind and leaves the rest at its defaults.
LoopKind loopKindFromText(std::string_view text) {
    std::string t;
    for (char c : text)
        if (c != '-' && c != '_' && c != ' ') t += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (t == "loop" || t == "repeat") return LoopKind::Loop;
    if (t == "pingpong") return LoopKind::PingPong;
    return LoopKind::None;
}

static TweenRequest make(const SceneObject& target, TweenKind kind) {
    TweenRequest r;
    r.target = target.id();
    r.kind = kind;
    return r;
}
TweenRequest TweenRequest::move(const SceneObject& target) { return make(target, TweenKind::Move); }
TweenRequest TweenRequest::scale(const SceneObject& target) { return make(target, TweenKind::Scale); }
TweenRequest TweenRequest::rotate(const SceneObject& target) { return make(target, TweenKind::Rotate); }
TweenRequest TweenRequest::alpha(const SceneObject& target) { return make(target, TweenKind::Alpha); }

// Keeps the object's id, not a pointer, so the object may be destroyed before the tween ends.
TweenRequest& TweenRequest::then(std::string handler, const SceneObject& on) {
    onComplete = std::move(handler);
    completionTarget = on.id();
    return *this;
}

}  // namespace dk
