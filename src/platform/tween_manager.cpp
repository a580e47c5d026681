#include "platform/tween_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/check.h"
#include "platform/engine.h"

namespace dk {

namespace {
float linear(float t) { return t; }
float outExpo(float t) { return t >= 1 ? 1 : 1 - std::pow(2.0f, -10.0f * t); }
// Overshoots the goal, swings back and settles exactly on it at t = 1.
float spring(float t) {
    if (t >= 1) return 1;
    return 1 - std::pow(1 - t, 2.2f) * std::cos(t * kPi * 2.5f);
}
float inOutSine(float t) { return 0.5f - 0.5f * std::cos(t * kPi); }
float outBack(float t) {
    const float c = 1.70158f;
    float u = t - 1;
    return 1 + (c + 1) * u * u * u + c * u * u;
}
}  // namespace

EaseFn easeFunction(Ease kind) {
    switch (kind) {
        case Ease::Linear: return linear;
        case Ease::EaseOutExpo: return outExpo;
        case Ease::Spring: return spring;
        case Ease::EaseInOutSine: return inOutSine;
        case Ease::EaseOutBack: return outBack;
    }
    return linear;
}

uint32_t TweenManager::start(const TweenRequest& req) {
    SceneObject* o = m_engine.get(req.target);
    DK_CHECK_OR_RETURN(o, "tween on an object that is gone", 0);
    Active a;
    a.req = req;
    a.id = m_nextId++;
    a.elapsed = -std::max(0.0f, req.delay);
    uint32_t id = a.id;
    (m_ticking ? m_pending : m_active).push_back(std::move(a));
    return id;
}

void TweenManager::stop(uint32_t id) {
    for (auto* list : {&m_active, &m_pending})
        for (auto& a : *list)
            if (a.id == id) a.dead = true;
}

void TweenManager::stopAllOn(ObjectId target) {
    for (auto* list : {&m_active, &m_pending})
        for (auto& a : *list)
            if (a.req.target == target) a.dead = true;
}

bool TweenManager::isRunning(uint32_t id) const {
    for (auto* list : {&m_active, &m_pending})
        for (auto& a : *list)
            if (a.id == id && !a.dead) return true;
    return false;
}

// Reads the start value once the delay is over, so a tween takes its object from wherever it
// is then.
bool TweenManager::begin(Active& a) {
    SceneObject* o = m_engine.get(a.req.target);
    if (!o) return false;
    const TweenRequest& r = a.req;
    switch (r.kind) {
        case TweenKind::Move: a.from = r.local ? o->localPosition() : o->worldPosition(); break;
        case TweenKind::Scale: a.from = o->localScale(); break;
        case TweenKind::Rotate:
            a.from = {0, 0, r.local ? o->localRotation() : o->worldRotation()};
            break;
    }
    a.to = {r.x.value_or(a.from.x), r.y.value_or(a.from.y), r.z.value_or(a.from.z)};
    if (r.kind == TweenKind::Rotate) a.to.x = a.from.x, a.to.y = a.from.y;  // 2D: only z turns
    a.duration = r.time;
    if (r.speed) a.duration = *r.speed > 0 ? (a.to - a.from).length() / *r.speed : 0.0f;
    a.begun = true;
    return true;
}

void TweenManager::apply(Active& a, float t) {
    SceneObject* o = m_engine.get(a.req.target);
    if (!o) return;
    float e = easeFunction(a.req.ease)(t);
    Vec3 v = a.from + (a.to - a.from) * e;
    const TweenRequest& r = a.req;
    switch (r.kind) {
        case TweenKind::Move: {
            Vec3 cur = r.local ? o->localPosition() : o->worldPosition();
            Vec3 p{r.x ? v.x : cur.x, r.y ? v.y : cur.y, r.z ? v.z : cur.z};
            if (r.local) o->setLocalPosition(p); else o->setWorldPosition(p);
            break;
        }
        case TweenKind::Scale: {
            Vec3 cur = o->localScale();
            o->setLocalScale({r.x ? v.x : cur.x, r.y ? v.y : cur.y, r.z ? v.z : cur.z});
            break;
        }
        case TweenKind::Rotate:
            if (!r.z) break;
            if (r.local) o->setLocalRotation(v.z); else o->setWorldRotation(v.z);
            break;
    }
}

void TweenManager::tick(float dt) {
    m_ticking = true;
    std::vector<Active*> completed;
    for (auto& a : m_active) {
        if (a.dead) continue;
        if (!m_engine.get(a.req.target)) { a.dead = true; continue; }
        a.elapsed += dt;  // time past the delay carries into the motion
        if (a.elapsed < 0) continue;
        if (!a.begun && !begin(a)) { a.dead = true; continue; }
        if (a.duration <= 0) {
            apply(a, 1);
            if (a.req.loop == LoopKind::None) { a.dead = true; completed.push_back(&a); }
            continue;
        }
        float t = a.elapsed / a.duration;
        if (a.req.loop == LoopKind::None) {
            if (t >= 1) { apply(a, 1); a.dead = true; completed.push_back(&a); }
            else apply(a, t);
        } else {
            float cycles = std::floor(t);
            float frac = t - cycles;
            bool back = a.req.loop == LoopKind::PingPong && (static_cast<long>(cycles) % 2 == 1);
            apply(a, back ? 1 - frac : frac);
        }
    }
    // Completions go out after every value is written; they may start new tweens.
    std::vector<std::pair<ObjectId, std::string>> sends;
    for (auto* a : completed)
        if (!a->req.onComplete.empty()) sends.emplace_back(a->req.completionTarget, a->req.onComplete);
    m_active.erase(std::remove_if(m_active.begin(), m_active.end(), [](const Active& a) { return a.dead; }), m_active.end());
    for (auto& [target, name] : sends)
        if (SceneObject* t = m_engine.get(target)) m_engine.sendToScripts(*t, name);
    m_ticking = false;
    for (auto& p : m_pending) m_active.push_back(std::move(p));
    m_pending.clear();
}

}  // namespace dk
