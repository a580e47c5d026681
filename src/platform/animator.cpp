// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/calm_motion.h"
#include "platform/engine.h"

namespace dk {

// Plays keyframe clips on a scene object: play picks a clip by name and rewinds it, and advance
// then moves it on once a frame. Each frame samples every track at the new time, calms the value
// if reduced motion asks for it, and writes it to the object. Events passed in that frame go out
// last, so their handlers see the object already posed. A clip that does not loop stops on its
// last pose until play is called again.
float AnimTrack::sample(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    // With keys (0, 0) and (2, 10), t = 0.5 gives u = 0.25 and the value 2.5. Two keys at the same
    // time make a jump: that exact time gives the earlier value, and anything later starts from
    // the second.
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
    // The search does not stop at a match, so the last of several clips with the same name is
    // played.
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == clip) current = static_cast<int>(i);
    time = 0;
    finished = false;
}

// Moves the clip on by dt, writes its channels, then sends the events it passed (stopping
// when one of them takes the object away or switches it off).
void Animator::advance(Engine& e, SceneObject& o, float dt) {
    Animator& a = *this;
    const AnimClip* clip = a.currentClip();
    if (!a.enabled || !clip || a.finished) return;
    float prev = a.time;
    float cur = prev + dt;
    bool wrapped = false;
    if (cur >= clip->length) {
        // A looping clip of length zero ends like a plain one, which keeps fmod from dividing by
        // zero.
        if (clip->loop && clip->length > 0) {
            wrapped = true;
        } else {
            cur = clip->length;
            a.finished = true;
        }
    }
    // For a looping clip of length 2, going from 1.9 by 0.3 reaches 2.2 and samples at 0.2.
    float sampleAt = wrapped ? std::fmod(cur, clip->length) : cur;
    bool calm = e.reducedMotion() && !a.keepMotion;
    for (auto& t : clip->tracks) {
        float v = t.sample(sampleAt);
        if (calm) v = calmTrackValue(t, clip->loop, v);
        // Read afresh for each track, so a PosY track keeps the x that a PosX track has just
        // written.
        Vec3 lp = o.localPosition();
        Vec3 ls = o.localScale();
        switch (t.channel) {
            case AnimChannel::PosX:
                o.setLocalPosition({v, lp.y, lp.z});
                break;
            case AnimChannel::PosY:
                o.setLocalPosition({lp.x, v, lp.z});
                break;
            case AnimChannel::ScaleX:
                o.setLocalScale({v, ls.y, ls.z});
                break;
            case AnimChannel::ScaleY:
                o.setLocalScale({ls.x, v, ls.z});
                break;
            case AnimChannel::Rotation:
                o.setLocalRotation(v);
                break;
            case AnimChannel::Alpha:
                if (o.sprite()) o.sprite()->tint.a = v;
                if (o.uiImage()) o.uiImage()->color.a = v;
                if (o.uiText()) o.uiText()->color.a = v;
                break;
        }
    }
    // Collected before any is sent, in the order the clip lists them rather than by time.
    std::vector<const AnimEvent*> due;
    for (auto& ev : clip->events) {
        // The start is left out because the previous frame covered it, except at 0, where an event
        // on the clip's first instant would otherwise be missed. In the example above this takes
        // events after 1.9 up to 2, and inWrap those from 0 to 0.2.
        bool inFirst = (ev.time > prev || (prev == 0 && ev.time == 0)) && ev.time <= std::min(cur, clip->length);
        bool inWrap = wrapped && ev.time <= sampleAt;
        if (inFirst || inWrap) due.push_back(&ev);
    }
    // Stored before the handlers run, so one that calls play keeps its rewound time.
    a.time = sampleAt;
    ObjectId id = o.id();
    for (auto* ev : due) {
        // The id is looked up first, since o may be read only while the object still exists.
        if (!e.get(id) || !o.activeInWorld()) break;
        e.sendToScripts(o, ev->handler, ev->arg);
    }
}

}  // namespace dk
