// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sensor_overlap.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

namespace dk {

namespace {
enum class Verdict { Touch, Apart, Unsure };

float extent(const b2Shape& s) {
    if (s.GetType() == b2Shape::e_circle) {
        b2Vec2 p = static_cast<const b2CircleShape&>(s).m_p;
        return std::abs(p.x) + std::abs(p.y) + s.m_radius;
    }
    const auto& poly = static_cast<const b2PolygonShape&>(s);
    float e = 0;
    for (int32 i = 0; i < poly.m_count; ++i) e = std::max(e, std::abs(poly.m_vertices[i].x) + std::abs(poly.m_vertices[i].y));
    return e + s.m_radius;
}

/// How far apart the answers of two float computations of the same distance can be, for shapes
/// reaching `size` from the origin: far more than rounding gives, far less than a player sees.
float bandFor(float size) { return 1e-4f * (1 + size); }

float unsureBand(const b2Shape& a, const b2Transform& xfA, const b2Shape& b, const b2Transform& xfB) {
    return bandFor(std::abs(xfA.p.x) + std::abs(xfA.p.y) + std::abs(xfB.p.x) + std::abs(xfB.p.y) + extent(a) + extent(b));
}

float reach(const b2Vec2& v) { return std::max(std::abs(v.x), std::abs(v.y)); }

struct Bounds {
    b2Vec2 lo, hi;
};

// A box standing upright in the world (the common case): its core is exactly its bounds.
bool uprightBox(const b2PolygonShape& p, const b2Transform& xf, Bounds& out) {
    if (p.m_count != 4 || xf.q.s != 0 || xf.q.c != 1) return false;
    for (int32 i = 0; i < 4; ++i)
        if (p.m_normals[i].x != 0 && p.m_normals[i].y != 0) return false;
    out.lo = out.hi = p.m_vertices[0];
    for (int32 i = 1; i < 4; ++i) {
        out.lo = b2Min(out.lo, p.m_vertices[i]);
        out.hi = b2Max(out.hi, p.m_vertices[i]);
    }
    out.lo += xf.p;
    out.hi += xf.p;
    return true;
}

Verdict byGap(float gap, float reach, float band) {
    if (gap < -band) return Verdict::Touch;
    if (gap > reach + band) return Verdict::Apart;
    return Verdict::Unsure;
}

// The largest gap between the cores of `a` and `b` along a face normal of `a`, or as soon as
// one exceeds `enough`, that one.
float maxSeparation(const b2PolygonShape& a, const b2Transform& xfA, const b2PolygonShape& b, const b2Transform& xfB, float enough) {
    b2Transform bInA = b2MulT(xfA, xfB);
    b2Vec2 verts[b2_maxPolygonVertices];
    for (int32 j = 0; j < b.m_count; ++j) verts[j] = b2Mul(bInA, b.m_vertices[j]);
    float best = -b2_maxFloat;
    for (int32 i = 0; i < a.m_count; ++i) {
        b2Vec2 n = a.m_normals[i];
        float nearest = b2_maxFloat;
        for (int32 j = 0; j < b.m_count; ++j) nearest = std::min(nearest, b2Dot(n, verts[j]));
        best = std::max(best, nearest - b2Dot(n, a.m_vertices[i]));
        if (best > enough) break;
    }
    return best;
}

Verdict polygons(const b2PolygonShape& a, const b2Transform& xfA, const b2PolygonShape& b, const b2Transform& xfB) {
    float skins = a.m_radius + b.m_radius;
    Bounds ba, bb;
    if (uprightBox(a, xfA, ba) && uprightBox(b, xfB, bb)) {
        float band = bandFor(2 * std::max(std::max(reach(ba.lo), reach(ba.hi)), std::max(reach(bb.lo), reach(bb.hi))));
        float gap = std::max(std::max(bb.lo.x - ba.hi.x, ba.lo.x - bb.hi.x), std::max(bb.lo.y - ba.hi.y, ba.lo.y - bb.hi.y));
        return byGap(gap, skins, band);
    }
    // No face normal separates the cores: they overlap. A gap along any axis is at most the
    // distance between them.
    float band = unsureBand(a, xfA, b, xfB);
    float enough = skins + band;
    float gap = maxSeparation(a, xfA, b, xfB, enough);
    if (gap <= enough) gap = std::max(gap, maxSeparation(b, xfB, a, xfA, enough));
    return byGap(gap, skins, band);
}

Verdict circles(const b2CircleShape& a, const b2Transform& xfA, const b2CircleShape& b, const b2Transform& xfB, float band) {
    float d = b2Distance(b2Mul(xfA, a.m_p), b2Mul(xfB, b.m_p));
    float reach = a.m_radius + b.m_radius;
    if (d < reach - band) return Verdict::Touch;
    if (d > reach + band) return Verdict::Apart;
    return Verdict::Unsure;
}

Verdict circlePolygon(const b2CircleShape& c, const b2Transform& xfC, const b2PolygonShape& p, const b2Transform& xfP, float band) {
    b2Vec2 centre = b2MulT(xfP, b2Mul(xfC, c.m_p));
    float sep = -b2_maxFloat;
    for (int32 i = 0; i < p.m_count; ++i) sep = std::max(sep, b2Dot(p.m_normals[i], centre - p.m_vertices[i]));
    if (sep < -band) return Verdict::Touch;  // the centre lies inside the polygon's core
    if (sep > c.m_radius + p.m_radius + band) return Verdict::Apart;
    return Verdict::Unsure;  // near a face or off a corner: the full search tells
}

Verdict quick(const b2Shape& a, const b2Transform& xfA, const b2Shape& b, const b2Transform& xfB) {
    auto ta = a.GetType(), tb = b.GetType();
    bool circleA = ta == b2Shape::e_circle, circleB = tb == b2Shape::e_circle;
    bool polyA = ta == b2Shape::e_polygon, polyB = tb == b2Shape::e_polygon;
    if (!(circleA || polyA) || !(circleB || polyB)) return Verdict::Unsure;  // edges
    if (polyA && polyB) return polygons(static_cast<const b2PolygonShape&>(a), xfA, static_cast<const b2PolygonShape&>(b), xfB);
    float band = unsureBand(a, xfA, b, xfB);
    if (circleA && circleB) return circles(static_cast<const b2CircleShape&>(a), xfA, static_cast<const b2CircleShape&>(b), xfB, band);
    if (circleA) return circlePolygon(static_cast<const b2CircleShape&>(a), xfA, static_cast<const b2PolygonShape&>(b), xfB, band);
    return circlePolygon(static_cast<const b2CircleShape&>(b), xfB, static_cast<const b2PolygonShape&>(a), xfA, band);
}
}  // namespace

bool boundsApart(const b2AABB& a, const b2AABB& b) {
    float gap = std::max(std::max(b.lowerBound.x - a.upperBound.x, a.lowerBound.x - b.upperBound.x),
                         std::max(b.lowerBound.y - a.upperBound.y, a.lowerBound.y - b.upperBound.y));
    if (gap <= 0) return false;
    float size = std::max(std::max(reach(a.lowerBound), reach(a.upperBound)), std::max(reach(b.lowerBound), reach(b.upperBound)));
    return gap > bandFor(2 * size);
}

bool sensorsTouch(const b2Shape& a, int32 childA, const b2Transform& xfA, const b2Shape& b, int32 childB, const b2Transform& xfB) {
    switch (quick(a, xfA, b, xfB)) {
        case Verdict::Touch:
            return true;
        case Verdict::Apart:
            return false;
        case Verdict::Unsure:
            break;
    }
    return b2TestOverlap(&a, childA, &b, childB, xfA, xfB);
}

}  // namespace dk
