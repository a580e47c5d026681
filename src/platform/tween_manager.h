// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tweening facility: runs TweenRequests, writes their values and sends completions by name.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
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
    /// Starts a tween; returns its id (0 when the target does not exist). A completion that no
    /// script of its target declares fails an engine check here, naming the handler.
    uint32_t start(const TweenRequest& req);
    void stop(uint32_t id);
    void stopAllOn(ObjectId target);
    bool isRunning(uint32_t id) const;
    size_t count() const { return m_active.hot.size() + m_pending.hot.size(); }
    void clear() {
        m_active.clear();
        m_pending.clear();
    }
    /// Advances every tween by dt, writes values, then sends the completions of those that ended.
    void tick(float dt);

private:
    /// What every frame reads, kept small and together so that a frame of many tweens runs
    /// through memory in order; the rest of the request waits in `Later`.
    struct Active {
        ObjectId target;
        uint32_t id;
        float elapsed = 0;  ///< seconds since the end of the delay (negative while delayed)
        float duration = 0;
        Vec3 from{}, to{};
        // One byte each: a frame of many tweens reads this whole list.
        TweenKind kind = TweenKind::Move;
        Ease ease = Ease::Linear;
        LoopKind loop = LoopKind::None;
        uint8_t axes = 0;  ///< bit 0..2: x, y, z are animated
        bool local = false;
        bool begun = false;
        bool dead = false;
    };
    /// Read once, when the delay is over or the tween ends.
    struct Later {
        std::optional<float> x, y, z, speed;
        float time = 0;
        std::string onComplete;
        ObjectId completionTarget;
    };
    struct List {
        std::vector<Active> hot;
        std::vector<Later> cold;  ///< same order as `hot`
        void push(const TweenRequest& req, uint32_t id);
        void dropDead();
        void clear() {
            hot.clear();
            cold.clear();
        }
    };
    bool completionAnswered(const TweenRequest& req) const;
    bool begin(Active& a, const Later& l, SceneObject& o);
    void apply(Active& a, SceneObject& o, float t);
    void markDead(Active& a) { a.dead = m_anyDead = true; }
    Engine& m_engine;
    List m_active;
    List m_pending;
    std::vector<std::pair<ObjectId, std::string>> m_sends;  ///< kept between frames
    uint32_t m_nextId = 1;
    bool m_ticking = false;
    bool m_anyDead = false;  ///< a tween has ended or been stopped since the last clean-up
};

}  // namespace dk
