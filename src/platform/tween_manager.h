#pragma once
// The tweening facility: runs TweenRequests, writes their values and sends completions by name.

#include <cstdint>
#include <vector>

#include "platform/math.h"
#include "platform/tween.h"

namespace dk {

class Engine;

using EaseFn = float (*)(float t);
/// Pure easing curve over [0, 1]: 0 -> 0, 1 -> 1 (spring overshoots on the way).
EaseFn easeFunction(Ease kind);

class TweenManager {
public:
    explicit TweenManager(Engine& engine) : m_engine(engine) {}
    /// Starts a tween; returns its id (0 when the target does not exist).
    uint32_t start(const TweenRequest& req);
    void stop(uint32_t id);
    void stopAllOn(ObjectId target);
    bool isRunning(uint32_t id) const;
    size_t count() const { return m_active.size() + m_pending.size(); }
    void clear() { m_active.clear(); m_pending.clear(); }
    /// Advances every tween by dt, writes values, then sends the completions of those that ended.
    void tick(float dt);

private:
    struct Active {
        TweenRequest req;
        uint32_t id;
        float elapsed = 0;  ///< seconds since the end of the delay (negative while delayed)
        bool begun = false;
        float duration = 0;
        Vec3 from{}, to{};
        bool forward = true;
        bool dead = false;
    };
    bool begin(Active& a);
    void apply(Active& a, float t);
    Engine& m_engine;
    std::vector<Active> m_active;
    std::vector<Active> m_pending;
    uint32_t m_nextId = 1;
    bool m_ticking = false;
};

}  // namespace dk
