// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether two sensor shapes touch: the answer of Box2D's own overlap test (b2TestOverlap), which
// runs a full distance search for every pair on every step. Boxes and circles that clearly
// overlap or clearly stand apart are told by a separating-axis test instead; only pairs within
// a hair of touching (where rounding could tip the answer) go to the full search.

#include <box2d/b2_collision.h>
#include <box2d/b2_shape.h>

namespace dk {

/// Whether two shapes within these bounds (skins included) stand clearly apart, so that
/// sensorsTouch() would say no: a test that reads neither shape.
bool boundsApart(const b2AABB& a, const b2AABB& b);

bool sensorsTouch(const b2Shape& a, int32 childA, const b2Transform& xfA, const b2Shape& b, int32 childB, const b2Transform& xfB);

}  // namespace dk
