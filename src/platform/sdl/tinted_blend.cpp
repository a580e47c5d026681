// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/tinted_blend.h"

#include <cstdint>
#include <vector>

namespace dk::sdl {

namespace {
/// v / 255 rounded down, for v up to 255 * 255.
inline uint32_t div255(uint32_t v) { return (v + 1 + (v >> 8)) >> 8; }

// Both layouts hold red, green and blue at the bits blendPixel() shifts by; they differ only in
// whether the top byte is alpha.
bool layoutKnown(Uint32 format) { return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888; }

/// One pixel: the source's colour tinted, then weighted by its (tinted) alpha, over the
/// destination weighted by what is left.
inline uint32_t blendPixel(uint32_t s, uint32_t d, Tint t, bool keepAlpha) {
    uint32_t sa = s >> 24, sr = (s >> 16) & 0xff, sg = (s >> 8) & 0xff, sb = s & 0xff;
    if (t.r != 255 || t.g != 255 || t.b != 255) sr = div255(sr * t.r), sg = div255(sg * t.g), sb = div255(sb * t.b);
    if (t.a != 255) sa = div255(sa * t.a);
    // Each product is rounded down on its own; merging the steps would change bytes. Red 255 at
    // alpha 200 with tint alpha 128: alpha becomes 100, red 100, and over a red of 60 the result
    // is 100 + 155 * 60 / 255 = 136.
    if (sa < 255) sr = div255(sr * sa), sg = div255(sg * sa), sb = div255(sb * sa);
    uint32_t left = 255 - sa;
    // The sum cannot carry into the next channel: the weighted source is at most sa and the
    // weighted destination at most 255 - sa.
    uint32_t dr = sr + div255(left * ((d >> 16) & 0xff));
    uint32_t dg = sg + div255(left * ((d >> 8) & 0xff));
    uint32_t db = sb + div255(left * (d & 0xff));
    uint32_t out = (dr << 16) | (dg << 8) | db;
    if (keepAlpha) out |= (sa + div255(left * (d >> 24))) << 24;
    return out;
}
}  // namespace

bool blendTinted(const SDL_Surface* src, int x, int y, Tint tint, const PixelRect& part, SDL_Surface* dst) {
    if (!src || !dst || src->format->format != SDL_PIXELFORMAT_ARGB8888 || !layoutKnown(dst->format->format)) return false;
    PixelRect r = part.intersect({x, y, x + src->w, y + src->h}).intersect({0, 0, dst->w, dst->h});
    // Nothing to draw still counts as done; false is kept for layouts this cannot blend.
    if (r.empty() || tint.a == 0) return true;
    bool keepAlpha = dst->format->format == SDL_PIXELFORMAT_ARGB8888;
    for (int py = r.y0; py < r.y1; ++py) {
        // Shifted back by x so that source and destination share the column index px: drawn at x =
        // 10, in[10] is the row's first pixel. Pitches are in bytes, hence the byte pointers.
        const auto* in =
            reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(src->pixels) + static_cast<ptrdiff_t>(py - y) * src->pitch) - x;
        auto* out = reinterpret_cast<uint32_t*>(static_cast<Uint8*>(dst->pixels) + static_cast<ptrdiff_t>(py) * dst->pitch);
        for (int px = r.x0; px < r.x1; ++px) {
            uint32_t s = in[px];
            // A see-through pixel leaves the destination as it is.
            if (s >> 24) out[px] = blendPixel(s, out[px], tint, keepAlpha);
        }
    }
    return true;
}

// Blends 65536 pixels both ways on each call, so the answer is worth keeping for each layout and
// tint.
bool tintedBlendMatches(Uint32 dstFormat, Tint tint) {
    if (!layoutKnown(dstFormat)) return false;
    // Every source alpha against every background level, with colours that differ by channel.
    constexpr int kSize = 256;
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* viaSdl = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, dstFormat);
    SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, dstFormat);
    // A surface that could not be made counts as no match.
    bool same = src && viaSdl && ours;
    if (same) {
        for (int y = 0; y < kSize; ++y) {
            auto* s = reinterpret_cast<uint32_t*>(static_cast<Uint8*>(src->pixels) + static_cast<ptrdiff_t>(y) * src->pitch);
            auto* a = reinterpret_cast<uint32_t*>(static_cast<Uint8*>(viaSdl->pixels) + static_cast<ptrdiff_t>(y) * viaSdl->pitch);
            auto* b = reinterpret_cast<uint32_t*>(static_cast<Uint8*>(ours->pixels) + static_cast<ptrdiff_t>(y) * ours->pitch);
            for (int x = 0; x < kSize; ++x) {
                auto ux = static_cast<uint32_t>(x), uy = static_cast<uint32_t>(y);
                // Alpha down the rows; white (a text's own colour) in every other column.
                uint32_t colour =
                    (x & 1) ? 0xffffffu : ((ux * 37u) & 0xff) << 16 | ((ux * 91u + uy) & 0xff) << 8 | ((ux * 13u + 7u) & 0xff);
                s[x] = uy << 24 | colour;
                // Both targets start out the same. Along a row each colour channel takes all 256
                // levels, since x is multiplied by an odd number or counted down. At x = 10, y =
                // 128 a source alpha of 128 meets a red of 10.
                a[x] = b[x] = (255u - ux) << 24 | ux << 16 | ((ux * 59u + uy * 3u) & 0xff) << 8 | ((255u - ux + uy) & 0xff);
            }
        }
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
        // The blit takes its tint from the surface, while blendTinted() ignores these settings and
        // is handed the same tint as an argument.
        SDL_SetSurfaceColorMod(src, tint.r, tint.g, tint.b);
        SDL_SetSurfaceAlphaMod(src, tint.a);
        SDL_SetSurfaceBlendMode(viaSdl, SDL_BLENDMODE_NONE);
        same = SDL_BlitSurface(src, nullptr, viaSdl, nullptr) == 0 && blendTinted(src, 0, 0, tint, {0, 0, kSize, kSize}, ours);
        // RGB888 has no alpha mask, so its unused top byte is left out of the comparison;
        // blendPixel() writes zero there.
        uint32_t kept = viaSdl->format->Rmask | viaSdl->format->Gmask | viaSdl->format->Bmask | viaSdl->format->Amask;
        for (int y = 0; same && y < kSize; ++y) {
            const auto* a =
                reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(viaSdl->pixels) + static_cast<ptrdiff_t>(y) * viaSdl->pitch);
            const auto* b =
                reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(ours->pixels) + static_cast<ptrdiff_t>(y) * ours->pitch);
            for (int x = 0; x < kSize; ++x)
                if ((a[x] & kept) != (b[x] & kept)) same = false;
        }
    }
    // Reached on failure as well; SDL_FreeSurface accepts null.
    SDL_FreeSurface(src);
    SDL_FreeSurface(viaSdl);
    SDL_FreeSurface(ours);
    return same;
}

}  // namespace dk::sdl
