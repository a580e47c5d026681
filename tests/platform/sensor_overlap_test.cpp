// SPDX-License-Identifier: GPL-3.0-or-later
// The quick sensor overlap test answers exactly as Box2D's own, above all for shapes a hair
// from touching, where rounding could tip a careless shortcut.
#include <gtest/gtest.h>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <memory>
#include <random>

#include "platform/sensor_overlap.h"

namespace dk {
namespace {

struct Maker {
    std::mt19937 rng{77};
    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    bool coin() { return rng() % 2 == 0; }

    std::unique_ptr<b2Shape> shape() {
        b2Vec2 offset = coin() ? b2Vec2(0, 0) : b2Vec2(uniform(-1, 1), uniform(-1, 1));
        if (rng() % 3 == 0) {
            auto c = std::make_unique<b2CircleShape>();
            c->m_radius = uniform(0.01f, 2);
            c->m_p = offset;
            return c;
        }
        auto p = std::make_unique<b2PolygonShape>();
        float angle = coin() ? 0 : uniform(-3.2f, 3.2f);
        p->SetAsBox(uniform(0.005f, 2), uniform(0.005f, 2), offset, angle);
        return p;
    }
    b2Transform place(float range) {
        b2Transform xf;
        xf.Set(b2Vec2(uniform(-range, range), uniform(-range, range)), coin() ? 0 : uniform(-3.2f, 3.2f));
        return xf;
    }
};

// B slides towards A along a line; where Box2D's answer flips is found by halving, then both
// tests are asked at and around that point, and far off it.
TEST(SensorOverlap, AgreesWithBox2DNearAndFarFromTouching) {
    Maker m;
    int asked = 0, near = 0, apart = 0;
    for (int round = 0; round < 20000; ++round) {
        auto a = m.shape(), b = m.shape();
        float range = m.coin() ? 5 : 400;  // small worlds and large coordinates
        b2Transform xfA = m.place(range), xfB = m.place(range);
        b2Vec2 dir(m.uniform(-1, 1), m.uniform(-1, 1));
        if (dir.Normalize() < 1e-3f) continue;
        auto at = [&](float t) {
            b2Transform x = xfB;
            x.p = xfA.p + t * dir;
            return x;
        };
        auto box2d = [&](float t) { return b2TestOverlap(a.get(), 0, b.get(), 0, xfA, at(t)); };
        auto check = [&](float t) {
            b2Transform x = at(t);
            bool touch = b2TestOverlap(a.get(), 0, b.get(), 0, xfA, x);
            ASSERT_EQ(sensorsTouch(*a, 0, xfA, *b, 0, x), touch) << "round " << round << " at " << t;
            b2AABB boundsA, boundsB;
            a->ComputeAABB(&boundsA, xfA, 0);
            b->ComputeAABB(&boundsB, x, 0);
            if (touch) { ASSERT_FALSE(boundsApart(boundsA, boundsB)) << "round " << round << " at " << t; }
            apart += boundsApart(boundsA, boundsB);
            ++asked;
        };
        check(0);
        float lo = 0, hi = 10;
        if (!box2d(lo) || box2d(hi)) continue;
        for (int i = 0; i < 40; ++i) {
            float mid = (lo + hi) / 2;
            (box2d(mid) ? lo : hi) = mid;
        }
        for (float d : {0.0f, 1e-7f, 1e-6f, 1e-5f, 1e-4f, 1e-3f, 1e-2f, 0.1f, 1.0f}) {
            check(lo - d);
            check(hi + d);
        }
        ++near;
    }
    EXPECT_GT(near, 10000);
    EXPECT_GT(asked, 200000);
    EXPECT_GT(apart, asked / 20);  // the bounds alone settle a good share
}

}  // namespace
}  // namespace dk
