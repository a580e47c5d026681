// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which parts of the output a frame changes: this frame's drawn items against the last
// frame's, so a drawer that keeps its pixels between frames redraws only there. A menu whose
// only motion is a bobbing button then costs that button, not the whole window.
//
// An item is what one drawing command touches. Two frames' items are paired in order where
// they are the same; every pixel that no unpaired item touches sees the same commands in the
// same order in both frames, so it keeps its pixels. Plain rectangles: the desktop's software
// drawer and the browser page's canvas use the same rule.

#include <cstdint>
#include <vector>

#include "platform/draw_list.h"

namespace dk {

/// Whole pixels [x0, x1) x [y0, y1); empty when x0 >= x1 or y0 >= y1.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool empty() const { return x0 >= x1 || y0 >= y1; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    bool intersects(const PixelRect& o) const { return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool contains(const PixelRect& o) const { return o.empty() || (x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1); }
    PixelRect intersect(const PixelRect& o) const;
    PixelRect unite(const PixelRect& o) const;
    bool operator==(const PixelRect&) const = default;
};

struct DrawnItem {
    DrawCmd cmd;       ///< the command, its `str` an id that means the same text in every frame
    PixelRect clip;    ///< the clip it was drawn under (the whole output when none)
    PixelRect bounds;  ///< every pixel it may touch, inside its clip and the output
    /// Drawing it through a smaller clip gives the same pixels inside that clip (a 1:1 copy or
    /// a fill). A stretched or turned picture is resampled from where the clip starts, so it
    /// is only ever redrawn whole.
    bool cropSafe = true;
    /// Pixels it sets whatever was under them (an opaque fill, the solid middle of a picture
    /// copied 1:1); empty when none. Follows from the command, so not compared.
    PixelRect opaque;

    bool sameAs(const DrawnItem& o) const;
};

/// What to redraw: everything, or only these rectangles (none: the frame is unchanged).
struct Damage {
    bool full = true;
    std::vector<PixelRect> rects;
    /// Which items found no partner; kept between frames so a steady frame allocates nothing.
    std::vector<bool> lostBefore, newNow;
    std::vector<PixelRect> scratch;
};

/// The rectangles of `now` that differ from `before` (both in drawing order, for an output of
/// outW x outH). Redrawing everything is asked for when a region's redraw could not start from
/// a clean base (the first item is not an opaque fill of the whole output) or when most of the
/// output changed anyway. Where an unchanged item drawn after every change covers a region
/// with opaque pixels (a dialog over a moving menu), that part needs no redraw.
void findDamage(const std::vector<DrawnItem>& before, const std::vector<DrawnItem>& now, int outW, int outH, Damage& out);

}  // namespace dk
