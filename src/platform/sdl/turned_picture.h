// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A turned picture worked out the way SDL's software renderer turns one, pixel for pixel, but
// only over the part of it a frame needs. The renderer turns the whole picture for every copy
// (the menu's shine: some 500 000 interpolated pixels a frame, whatever the clip); done here,
// a frame pays for the pixels it redraws and the result is copied 1:1, which also makes the
// picture safe to redraw through a smaller clip.
//
// The rules followed (SDL 2.26's software renderer, linear scaling): the picture is placed at
// its destination truncated to whole pixels and turned about the centre of its unrounded size;
// the turned box comes from the four corner pixels' centres, floored and ceiled; every output
// pixel samples the source at a 16.16 fixed-point position stepped along the row, with
// bilinear weights on 16 bits per channel, and pixels whose 2x2 sample falls off the picture
// stay fully transparent. The result is blended as a 1:1 copy. Multiples of 90 degrees take
// another path in SDL and are not planned here.

#include <cstdint>
#include <vector>

#include "platform/frame_damage.h"

namespace dk::sdl {

struct TurnPlan {
    PixelRect box;  ///< the turned picture's pixels in the output
    int srcW = 0, srcH = 0;
    bool flipX = false, flipY = false;
    int isin = 0, icos = 0;        ///< the per-pixel step, 16.16
    int centreX = 0, centreY = 0;  ///< the turning centre in the picture, 16.16
    int turnedX = 0, turnedY = 0;  ///< the box's top-left from the picture's own
    double centreXf = 0, centreYf = 0;
};

/// Plans drawing a picture of srcW x srcH at `dst` (output pixels, the size the picture is
/// drawn at) turned by `angle` degrees clockwise. False when the renderer would take another
/// path (a multiple of 90 degrees, a drawn size other than the picture's).
bool planTurn(int srcW, int srcH, float dstX, float dstY, float dstW, float dstH, double angle, bool flipX, bool flipY, TurnPlan& out);

/// Writes the turned pixels of `part` (output pixels, within plan.box) into `out`, whose
/// first pixel is the box's top-left corner. `src` and `out` are 32-bit pixels of one
/// layout; pitches in pixels.
void turnPixels(const uint32_t* src, int srcPitch, const TurnPlan& plan, const PixelRect& part, uint32_t* out, int outPitch);

/// Where a picture has pixels that show: for each of its rows the first and one past the last
/// column with any alpha (first == last: none).
struct RowSpan {
    int first = 0, last = 0;
};
std::vector<RowSpan> showingSpans(const uint32_t* src, int srcPitch, int w, int h, uint32_t alphaMask);

/// Where the turned picture can show within `bounds`, without turning it: for every band of
/// `bandRows` rows, the columns its showing rows reach once turned (with a margin for the
/// sampling), appended to `out`. Every pixel turnPixels() makes that is not fully clear lies
/// inside them.
void turnedCover(const TurnPlan& plan, const std::vector<RowSpan>& spans, const PixelRect& bounds, int bandRows,
                 std::vector<PixelRect>& out);

}  // namespace dk::sdl
