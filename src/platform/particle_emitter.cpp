// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/particle_emitter.h"

#include <algorithm>

#include "platform/calm_motion.h"

namespace dk {

void ParticleEmitter::advance(Random& rng, Vec2 origin, float dt, bool calm) {
    ParticleEmitter& p = *this;
    if (p.playing) {
        p.emitTime += dt;
        // The frame that passes the duration adds no carry, yet the loop below still runs, so a
        // burst from play() comes out even when one frame outlasts the duration.
        if (p.duration > 0 && p.emitTime > p.duration) p.playing = false;
        else p.emitCarry += p.rate * dt;
        // At 500 live particles, whatever is due waits in the carry.
        while (p.emitCarry >= 1 && p.particles.size() < 500) {
            p.emitCarry -= 1;
            // The first of every share, counted from play(): a burst of one still shows.
            if (p.emitted++ % kCalmParticleShare != 0 && calm) continue;
            Particle q;
            q.pos = origin + Vec2{rng.range(-p.area.x / 2, p.area.x / 2), rng.range(-p.area.y / 2, p.area.y / 2)};
            float dir = p.direction + rng.range(-p.spread / 2, p.spread / 2);
            float launch = p.speed * rng.range(0.6f, 1.0f);
            q.vel = rotate({launch, 0}, dir);
            q.life = p.life * rng.range(0.7f, 1.0f);
            q.spin = rng.range(-180, 180);
            if (calm) q.spin = 0;
            p.particles.push_back(q);
        }
    }
    // Runs after stop() too, so live particles finish; new ones already age a full dt here.
    for (auto& q : p.particles) {
        q.age += dt;
        q.vel = q.vel + p.gravity * dt;
        q.pos = q.pos + q.vel * dt;
    }
    p.particles.erase(std::remove_if(p.particles.begin(), p.particles.end(), [](const Particle& q) { return q.age >= q.life; }),
                      p.particles.end());
}

}  // namespace dk
