// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tween_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/calm_motion.h"
#include "platform/check.h"
#include "platform/engine.h"
#include "platform/sprite.h"
#include "platform/ui.h"

namespace dk {

namespace {
// Runs the tweens that move, scale, turn and fade scene objects. start() checks a request and
// splits it over two parallel arrays, hot data for every frame and cold data for the beginning and
// the end; one index means the same tween in both. tick() advances the time, reads the start value
// once the delay is over, writes the eased value, then drops dead entries and sends completions.
// Tweens started during a tick wait in a second list, and stopped ones are only marked, so indices
// hold while the loop runs.
float linear(float t) { return t; }
// At t = 1 the formula gives 1 - 2^-10, about 0.999, so the test is what lands it on the goal.
float outExpo(float t) { return t >= 1 ? 1 : 1 - std::pow(2.0f, -10.0f * t); }
// Overshoots the goal, swings back and settles exactly on it at t = 1.
float spring(float t) {
    // Past 1 the base 1 - t is negative, and its fractional power would be NaN.
    if (t >= 1) return 1;
    // At t = 0.4 the cosine is -1, which gives 1 + 0.6^2.2, about 1.325.
    return 1 - std::pow(1 - t, 2.2f) * std::cos(t * kPi * 2.5f);
}
float inOutSine(float t) { return 0.5f - 0.5f * std::cos(t * kPi); }
float outBack(float t) {
    const float c = 1.70158f;
    float u = t - 1;
    // Both terms vanish at u = 0, so t = 1 gives exactly 1; t = 0.5 already gives about 1.088,
    // past the goal.
    return 1 + (c + 1) * u * u * u + c * u * u;
}
}  // namespace

EaseFn easeFunction(Ease kind) {
    switch (kind) {
        case Ease::Linear:
            return linear;
        case Ease::EaseOutExpo:
            return outExpo;
        case Ease::Spring:
            return spring;
        case Ease::EaseInOutSine:
            return inOutSine;
        case Ease::EaseOutBack:
            return outBack;
    }
    return linear;
}

void TweenManager::List::push(const TweenRequest& r, uint32_t id) {
    Active a;
    a.target = r.target;
    a.id = id;
    // The delay is stored as negative time: 0.5 starts at -0.5 and motion begins at 0. A negative
    // delay counts as none.
    a.elapsed = -std::max(0.0f, r.delay);
    a.kind = r.kind;
    a.ease = r.ease;
    a.loop = r.loop;
    // One bit an axis, so x and z give 5; apply() can then tell the requested axes without the
    // cold entry.
    a.axes = static_cast<uint8_t>((r.x ? 1 : 0) | (r.y ? 2 : 0) | (r.z ? 4 : 0));
    a.local = r.local;
    hot.push_back(a);
    cold.push_back(Later{r.x, r.y, r.z, r.speed, r.time, r.onComplete, r.completionTarget});
}

// Closes the gaps in both arrays in step and keeps the order. With entry 1 of four dead, 2 moves
// to 1 and 3 to 2.
void TweenManager::List::dropDead() {
    size_t kept = 0;
    while (kept < hot.size() && !hot[kept].dead) ++kept;
    for (size_t i = kept; i < hot.size(); ++i) {
        if (hot[i].dead) continue;
        if (kept != i) {
            hot[kept] = hot[i];
            cold[kept] = std::move(cold[i]);
        }
        ++kept;
    }
    hot.resize(kept);
    cold.resize(kept);
}

// A misspelt completion would only be missed when the tween ends; it is refused when asked for.
bool TweenManager::completionAnswered(const TweenRequest& req) const {
    if (req.onComplete.empty()) return true;
    SceneObject* t = m_engine.get(req.completionTarget);
    if (!t) return true;  // nobody left to tell: the completion is dropped quietly, as before
    std::string classes;
    for (auto& s : t->scripts()) {
        if (s->scriptClass().findHandler(req.onComplete)) return true;
        classes += (classes.empty() ? "" : ", ") + s->scriptClass().name;
    }
    reportCheckFailure(__FILE__, __LINE__,
                       "tween completion '" + req.onComplete + "': no script of object '" + t->name() + "' (" +
                           (classes.empty() ? std::string("no scripts") : classes) + ") declares it");
    return false;
}

uint32_t TweenManager::start(const TweenRequest& req) {
    SceneObject* o = m_engine.get(req.target);
    DK_CHECK_OR_RETURN(o, "tween on an object that is gone", 0);
    if (!completionAnswered(req)) return 0;
    // Taken after both checks, so a refused request, answered with 0, uses up no id. During a tick
    // the tween goes to the pending list, since growing the active one could move the entry tick()
    // holds by reference.
    uint32_t id = m_nextId++;
    (m_ticking ? m_pending : m_active).push(req, id);
    return id;
}

void TweenManager::stop(uint32_t id) {
    // Pending tweens are searched too, so one started earlier in the same tick can be stopped. A
    // completion already queued in m_sends still goes out.
    for (auto* list : {&m_active, &m_pending})
        for (auto& a : list->hot)
            if (a.id == id) markDead(a);
}

void TweenManager::stopAllOn(ObjectId target) {
    for (auto* list : {&m_active, &m_pending})
        for (auto& a : list->hot)
            if (a.target == target) markDead(a);
}

bool TweenManager::isRunning(uint32_t id) const {
    for (auto* list : {&m_active, &m_pending})
        for (auto& a : list->hot)
            if (a.id == id && !a.dead) return true;
    return false;
}

namespace {
float alphaOf(SceneObject& o) {
    if (const Sprite* s = o.sprite()) return s->tint.a;
    if (const UIImage* i = o.uiImage()) return i->color.a;
    if (const UIText* t = o.uiText()) return t->color.a;
    return 1;
}

// Writes every part the object has, while alphaOf() reads the first it finds: with a sprite and a
// text, both follow the sprite's starting alpha.
void setAlpha(SceneObject& o, float a) {
    if (Sprite* s = o.sprite()) s->tint.a = a;
    if (UIImage* i = o.uiImage()) i->color.a = a;
    if (UIText* t = o.uiText()) t->color.a = a;
}
}  // namespace

// Reads the start value once the delay is over, so a tween takes its object from wherever it
// is then.
bool TweenManager::begin(Active& a, const Later& l, SceneObject& o) {
    switch (a.kind) {
        case TweenKind::Move:
            a.from = a.local ? o.localPosition() : o.worldPosition();
            break;
        case TweenKind::Scale:
            a.from = o.localScale();
            break;
        case TweenKind::Rotate:
            a.from = {0, 0, a.local ? o.localRotation() : o.worldRotation()};
            break;
        case TweenKind::Alpha:
            a.from = {alphaOf(o), 0, 0};
            break;
    }
    // A component not asked for gets its start value as goal, so it adds nothing to the distance
    // used for speed.
    a.to = {l.x.value_or(a.from.x), l.y.value_or(a.from.y), l.z.value_or(a.from.z)};
    if (a.kind == TweenKind::Rotate) a.to.x = a.from.x, a.to.y = a.from.y;  // 2D: only z turns
    if (a.kind == TweenKind::Alpha) a.to.y = a.from.y, a.to.z = a.from.z;   // one value: x
    a.duration = l.time;
    // Speed overrides time: from x = 1 to x = 4 at speed 2 takes 1.5 seconds. A speed of zero or
    // less arrives at once.
    if (l.speed) a.duration = *l.speed > 0 ? (a.to - a.from).length() / *l.speed : 0.0f;
    a.begun = true;
    return true;
}

void TweenManager::apply(Active& a, SceneObject& o, float t) {
    float e = a.ease == Ease::Linear ? t : easeFunction(a.ease)(t);
    if (m_engine.reducedMotion()) {
        // Worked out afresh from t, replacing the curve value above.
        e = calmEase(a.ease, t);
        if (a.loop != LoopKind::None) e = calmLoopProgress(a.kind, e);
    }
    // An eased value above 1 goes past the goal: 1.325 on the way from 0 to 10 writes 13.25.
    Vec3 v = a.from + (a.to - a.from) * e;
    bool ax = a.axes & 1, ay = a.axes & 2, az = a.axes & 4;
    switch (a.kind) {
        case TweenKind::Move: {
            // Axes not asked for keep their present value, not the start value, so separate tweens
            // on x and y do not undo each other.
            Vec3 cur = a.local ? o.localPosition() : o.worldPosition();
            Vec3 p{ax ? v.x : cur.x, ay ? v.y : cur.y, az ? v.z : cur.z};
            if (a.local) o.setLocalPosition(p);
            else o.setWorldPosition(p);
            break;
        }
        case TweenKind::Scale: {
            Vec3 cur = o.localScale();
            o.setLocalScale({ax ? v.x : cur.x, ay ? v.y : cur.y, az ? v.z : cur.z});
            break;
        }
        case TweenKind::Rotate:
            if (!az) break;
            if (a.local) o.setLocalRotation(v.z);
            else o.setWorldRotation(v.z);
            break;
        case TweenKind::Alpha:
            if (ax) setAlpha(o, v.x);
            break;
    }
}

void TweenManager::tick(float dt) {
    m_ticking = true;
    m_sends.clear();
    auto& hot = m_active.hot;
    for (size_t i = 0; i < hot.size(); ++i) {
        // The objects are spread over the heap: ask for one a few tweens ahead.
        if (i + 16 < hot.size()) m_engine.prefetch(hot[i + 16].target);
        Active& a = hot[i];
        if (a.dead) continue;
        SceneObject* o = m_engine.get(a.target);
        if (!o) {
            // The object is gone, so the tween ends without a completion.
            markDead(a);
            continue;
        }
        a.elapsed += dt;  // time past the delay carries into the motion
        if (a.elapsed < 0) continue;
        if (!a.begun && !begin(a, m_active.cold[i], *o)) {
            markDead(a);
            continue;
        }
        bool ends = false;
        // Kept apart to avoid dividing by zero. A looping tween of no length stays alive and
        // writes its goal each tick.
        if (a.duration <= 0) {
            apply(a, *o, 1);
            ends = a.loop == LoopKind::None;
        } else {
            float t = a.elapsed / a.duration;
            if (a.loop == LoopKind::None) {
                ends = t >= 1;
                apply(a, *o, ends ? 1 : t);
            } else {
                // The whole part counts finished cycles. At t = 1.25 a ping-pong is in cycle 1, an
                // odd one, so it runs back and applies 0.75, where a plain loop applies 0.25.
                float cycles = std::floor(t);
                float frac = t - cycles;
                bool back = a.loop == LoopKind::PingPong && (static_cast<long>(cycles) % 2 == 1);
                apply(a, *o, back ? 1 - frac : frac);
            }
        }
        if (ends) {
            markDead(a);
            const Later& l = m_active.cold[i];
            // Copied, because the cold entry is dropped before the sends. Looping tweens do not
            // get here.
            if (!l.onComplete.empty()) m_sends.emplace_back(l.completionTarget, l.onComplete);
        }
    }
    // Completions go out after every value is written; they may start new tweens.
    if (std::exchange(m_anyDead, false)) m_active.dropDead();  // most frames end no tween
    for (size_t i = 0; i < m_sends.size(); ++i) {
        auto [target, name] = m_sends[i];
        // Looked up at the moment of sending, since an earlier handler may have destroyed this
        // target.
        if (SceneObject* t = m_engine.get(target)) m_engine.sendToScripts(*t, name);
    }
    // Cleared after the sends, so tweens started by completions are pending; they join below and
    // first advance on the next tick.
    m_ticking = false;
    for (size_t i = 0; i < m_pending.hot.size(); ++i) {
        m_active.hot.push_back(m_pending.hot[i]);
        m_active.cold.push_back(std::move(m_pending.cold[i]));
    }
    m_pending.clear();
}

}  // namespace dk
