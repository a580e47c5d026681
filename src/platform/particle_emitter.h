// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Particles: simulated by the engine (so headless screenshots show them), drawn by the front end.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/random.h"

namespace dk {

struct Particle {
    Vec2 pos;  ///< world
    Vec2 vel;
    float age = 0;
    float life = 1;
    float spin = 0;
};

struct ParticleEmitter {
    std::string image = "shell/particle_sparkle.svg";
    float rate = 20;       ///< particles a second while playing
    int burst = 0;         ///< particles emitted at once by play()
    float duration = 1;    ///< seconds of emission after play(); <= 0 = until stop()
    float life = 1;        ///< seconds
    float speed = 2;       ///< world units a second
    float direction = 90;  ///< degrees, 90 = up
    float spread = 60;     ///< degrees around direction
    Vec2 gravity{0, -4};
    float sizeStart = 0.3f, sizeEnd = 0.1f;
    float alphaStart = 1, alphaEnd = 0;
    Vec2 area{0, 0};  ///< emission box around the object
    Color color{};
    int sortOrder = 50;

    bool keepMotion = false;  ///< reduced motion leaves this emitter whole (its particles say something)

    bool playing = false;
    float emitTime = 0;  ///< seconds since play()
    float emitCarry = 0;
    uint32_t emitted = 0;  ///< particles due since play() (calm emission keeps some of them)
    std::vector<Particle> particles;

    void play() {
        playing = true;
        emitTime = 0;
        emitCarry = static_cast<float>(burst);
        emitted = 0;
    }
    void stop() { playing = false; }
    /// One frame: new particles around `origin` (the object's world position) while playing,
    /// every particle moved, the spent ones dropped. `calm` (reduced motion) makes one of every
    /// kCalmParticleShare particles due, and none of them spins.
    void advance(Random& rng, Vec2 origin, float dt, bool calm = false);
};

}  // namespace dk
