// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/turned_picture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dk::sdl {

namespace {
constexpr double kPi = 3.141592653589793238462643383279502884;
constexpr int kHalf = 1 << 15;

/// One channel (at bit `shift`) of the bilinear mix of four pixels, with the renderer's
/// truncations: along x on each row first, then between the rows.
inline uint32_t mix(uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, int ex, int ey, int shift) {
    int a = static_cast<int>((tl >> shift) & 0xff), b = static_cast<int>((tr >> shift) & 0xff);
    int c = static_cast<int>((bl >> shift) & 0xff), d = static_cast<int>((br >> shift) & 0xff);
    int top = ((((b - a) * ex) >> 16) + a) & 0xff;
    int bottom = ((((d - c) * ex) >> 16) + c) & 0xff;
    return static_cast<uint32_t>(((((bottom - top) * ey) >> 16) + top) & 0xff) << shift;
}
#if defined(__SSE2__)
/// (d * e) >> 16 in each 16-bit lane for d in -255..255 and e an unsigned 16-bit weight: the
/// signed high product, corrected where e read as signed is e - 65536. Exact, as the
/// renderer's 32-bit products and shifts are.
inline __m128i scale(__m128i d, __m128i e, __m128i eHigh) { return _mm_add_epi16(_mm_mulhi_epi16(d, e), _mm_and_si128(d, eHigh)); }

/// The four channels at once: both rows' mix along x in one register, then between them.
inline uint32_t mixAll(uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, int ex, int ey) {
    const __m128i zero = _mm_setzero_si128(), low = _mm_set1_epi16(0xff);
    __m128i left =
        _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(tl)), _mm_cvtsi32_si128(static_cast<int>(bl))), zero);
    __m128i right =
        _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(tr)), _mm_cvtsi32_si128(static_cast<int>(br))), zero);
    __m128i wx = _mm_set1_epi16(static_cast<short>(ex)), wxHigh = _mm_set1_epi16(ex >= 0x8000 ? -1 : 0);
    __m128i rows = _mm_and_si128(_mm_add_epi16(scale(_mm_sub_epi16(right, left), wx, wxHigh), left), low);
    __m128i top = rows, bottom = _mm_unpackhi_epi64(rows, rows);
    __m128i wy = _mm_set1_epi16(static_cast<short>(ey)), wyHigh = _mm_set1_epi16(ey >= 0x8000 ? -1 : 0);
    __m128i v = _mm_and_si128(_mm_add_epi16(scale(_mm_sub_epi16(bottom, top), wy, wyHigh), top), low);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(v, v)));
}
#else
inline uint32_t mixAll(uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, int ex, int ey) {
    return mix(tl, tr, bl, br, ex, ey, 0) | mix(tl, tr, bl, br, ex, ey, 8) | mix(tl, tr, bl, br, ex, ey, 16) |
           mix(tl, tr, bl, br, ex, ey, 24);
}
#endif
}  // namespace

bool planTurn(int srcW, int srcH, float dstX, float dstY, float dstW, float dstH, double angle, bool flipX, bool flipY, TurnPlan& out) {
    // The renderer keeps the destination as whole pixels, truncated; any other size than the
    // picture's is stretched before it is turned.
    int x = static_cast<int>(dstX), y = static_cast<int>(dstY);
    if (static_cast<int>(dstW) != srcW || static_cast<int>(dstH) != srcH || srcW < 2 || srcH < 2) return false;
    if (static_cast<double>(static_cast<int>(angle / 90)) == angle / 90) return false;

    // The centre is half the unrounded size, as single precision.
    float cxf = dstW / 2.0f, cyf = dstH / 2.0f;
    double cx = cxf, cy = cyf;
    double rad = angle * (kPi / 180.0);
    double s = std::sin(rad), c = std::cos(rad);
    double xs[4], ys[4];
    const double px[4] = {0.5, srcW - 0.5, 0.5, srcW - 0.5}, py[4] = {0.5, 0.5, srcH - 0.5, srcH - 0.5};
    for (int i = 0; i < 4; ++i) {
        double dx = px[i] - cx, dy = py[i] - cy;
        double tx = c * dx - s * dy, ty = s * dx + c * dy;
        xs[i] = tx + cx;
        ys[i] = ty + cy;
    }
    int minX = static_cast<int>(std::floor(std::min(std::min(xs[0], xs[1]), std::min(xs[2], xs[3]))));
    int maxX = static_cast<int>(std::ceil(std::max(std::max(xs[0], xs[1]), std::max(xs[2], xs[3]))));
    int minY = static_cast<int>(std::floor(std::min(std::min(ys[0], ys[1]), std::min(ys[2], ys[3]))));
    int maxY = static_cast<int>(std::ceil(std::max(std::max(ys[0], ys[1]), std::max(ys[2], ys[3]))));

    out.box = {x + minX, y + minY, x + maxX, y + maxY};
    out.srcW = srcW;
    out.srcH = srcH;
    out.flipX = flipX;
    out.flipY = flipY;
    // Stepping through the source runs against the turn.
    out.isin = static_cast<int>(-s * 65536.0);
    out.icos = static_cast<int>(c * 65536.0);
    out.centreX = static_cast<int>(cx * 65536.0);
    out.centreY = static_cast<int>(cy * 65536.0);
    out.turnedX = minX;
    out.turnedY = minY;
    out.centreXf = cx;
    out.centreYf = cy;
    return true;
}

namespace {
/// One row's run of turned pixels; the flips as constants so the inner loop has no choices
/// but the edge test.
template <bool FlipX, bool FlipY> void turnRun(const uint32_t* src, int srcPitch, const TurnPlan& p, int sdx, int sdy, int n, uint32_t* o) {
    const int lastX = p.srcW - 1, lastY = p.srcH - 1;
    for (int i = 0; i < n; ++i, sdx += p.icos, sdy += p.isin) {
        int dx = sdx >> 16, dy = sdy >> 16;
        if (FlipX) dx = lastX - dx;
        if (FlipY) dy = lastY - dy;
        if (dx < 0 || dy < 0 || dx >= lastX || dy >= lastY) {
            o[i] = 0;
            continue;
        }
        const uint32_t* s0 = src + static_cast<std::ptrdiff_t>(dy) * srcPitch + dx;
        const uint32_t* s1 = s0 + srcPitch;
        uint32_t tl = s0[0], tr = s0[1], bl = s1[0], br = s1[1];
        if ((tl | tr | bl | br) == 0) {  // the mix of nothing is nothing: most of a picture's rim
            o[i] = 0;
            continue;
        }
        if (FlipX) std::swap(tl, tr), std::swap(bl, br);
        if (FlipY) std::swap(tl, bl), std::swap(tr, br);
        int ex = sdx & 0xffff, ey = sdy & 0xffff;
        o[i] = mixAll(tl, tr, bl, br, ex, ey);
    }
}
}  // namespace

void turnPixels(const uint32_t* src, int srcPitch, const TurnPlan& p, const PixelRect& part, uint32_t* out, int outPitch) {
    PixelRect r = part.intersect(p.box);
    if (r.empty()) return;
    const int skip = r.x0 - p.box.x0;
    auto run = p.flipX ? (p.flipY ? turnRun<true, true> : turnRun<true, false>) : (p.flipY ? turnRun<false, true> : turnRun<false, false>);
    for (int oy = r.y0; oy < r.y1; ++oy) {
        int row = oy - p.box.y0;
        // Each row starts from doubles, as the renderer's does; then whole steps along it.
        double fx = static_cast<double>(p.turnedX) + 0.5 - p.centreXf;
        double fy = static_cast<double>(p.turnedY + row) + 0.5 - p.centreYf;
        int sdx = static_cast<int>((p.icos * fx - p.isin * fy) + p.centreX - kHalf) + skip * p.icos;
        int sdy = static_cast<int>((p.isin * fx + p.icos * fy) + p.centreY - kHalf) + skip * p.isin;
        run(src, srcPitch, p, sdx, sdy, r.x1 - r.x0, out + static_cast<std::ptrdiff_t>(row) * outPitch + skip);
    }
}

std::vector<RowSpan> showingSpans(const uint32_t* src, int srcPitch, int w, int h, uint32_t alphaMask) {
    std::vector<RowSpan> spans(static_cast<size_t>(std::max(h, 0)));
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = src + static_cast<std::ptrdiff_t>(y) * srcPitch;
        int a = 0, b = w;
        while (a < b && !(row[a] & alphaMask)) ++a;
        while (b > a && !(row[b - 1] & alphaMask)) --b;
        spans[static_cast<size_t>(y)] = {a, b};
    }
    return spans;
}

void turnedCover(const TurnPlan& p, const std::vector<RowSpan>& spans, const PixelRect& bounds, int bandRows, std::vector<PixelRect>& out) {
    if (bounds.empty() || bandRows <= 0) return;
    // An output pixel at (ox, oy) samples the source around (sx, sy) (its 2x2 block from
    // floor(sx), floor(sy)), where with X = ox - left + 0.5 - cx, Y = oy - top + 0.5 - cy:
    //   sx = c X + s Y + cx - 0.5,  sy = -s X + c Y + cy - 0.5  (c, s: the step, per pixel).
    // So a source pixel (u, v) is only reached from output points within about a pixel of
    //   X = c a - s b,  Y = s a + c b,  a = u - cx + 0.5, b = v - cy + 0.5,
    // which a margin of a few pixels holds with the fixed-point rounding besides.
    const double c = p.icos / 65536.0, s = -p.isin / 65536.0;
    const double left = p.box.x0 - p.turnedX, top = p.box.y0 - p.turnedY;  // the unturned picture's corner
    auto toOutput = [&](double u, double v, double& ox, double& oy) {
        double a = u - p.centreXf + 0.5, b = v - p.centreYf + 0.5;
        ox = c * a - s * b + left - 0.5 + p.centreXf;
        oy = s * a + c * b + top - 0.5 + p.centreYf;
    };
    constexpr double kMargin = 3;
    const int bands = (bounds.y1 - bounds.y0 + bandRows - 1) / bandRows;
    const size_t first = out.size();
    for (int k = 0; k < bands; ++k)
        out.push_back({bounds.x1, bounds.y0 + k * bandRows, bounds.x0, std::min(bounds.y0 + (k + 1) * bandRows, bounds.y1)});
    const int lastX = p.srcW - 1, lastY = p.srcH - 1;
    for (int v = 0; v < p.srcH; ++v) {
        const RowSpan& span = spans[static_cast<size_t>(v)];
        if (span.first >= span.last) continue;
        // The row's showing pixels as the sampler sees them (mirrored when flipped).
        double u0 = span.first, u1 = span.last - 1, sv = v;
        if (p.flipX) u0 = lastX - u0, u1 = lastX - u1;
        if (p.flipY) sv = lastY - sv;
        double x0, y0, x1, y1;
        toOutput(u0, sv, x0, y0);
        toOutput(u1, sv, x1, y1);
        double ylo = std::min(y0, y1) - kMargin, yhi = std::max(y0, y1) + kMargin;
        int k0 = std::max(0, static_cast<int>(std::floor((ylo - bounds.y0) / bandRows)));
        int k1 = std::min(bands - 1, static_cast<int>(std::floor((yhi - bounds.y0) / bandRows)));
        for (int k = k0; k <= k1; ++k) {
            PixelRect& band = out[first + static_cast<size_t>(k)];
            // The part of the row's segment within the band's rows (and the margin).
            double ya = band.y0 - kMargin, yb = band.y1 + kMargin;
            double ta = 0, tb = 1;
            if (y1 != y0) {
                ta = (ya - y0) / (y1 - y0);
                tb = (yb - y0) / (y1 - y0);
                if (ta > tb) std::swap(ta, tb);
                ta = std::max(ta, 0.0);
                tb = std::min(tb, 1.0);
                if (ta > tb) continue;
            }
            double xa = x0 + (x1 - x0) * ta, xb = x0 + (x1 - x0) * tb;
            int lo = static_cast<int>(std::floor(std::min(xa, xb) - kMargin)),
                hi = static_cast<int>(std::ceil(std::max(xa, xb) + kMargin)) + 1;
            band.x0 = std::min(band.x0, std::max(lo, bounds.x0));
            band.x1 = std::max(band.x1, std::min(hi, bounds.x1));
        }
    }
    // Bands the picture does not reach are dropped.
    size_t keep = first;
    for (size_t i = first; i < out.size(); ++i)
        if (!out[i].empty()) out[keep++] = out[i];
    out.resize(keep);
}

}  // namespace dk::sdl
