// SPDX-License-Identifier: GPL-3.0-or-later
// A tinted blend worked out here must land exactly as SDL's own blit of it, for the tints the
// game draws texts with, into both the offscreen and the window's layout, whole or in parts.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>

#include "platform/sdl/tinted_blend.h"

namespace dk::sdl {
namespace {

/// Text-like pixels: white, mostly see-through, soft edges, a few solid runs.
SDL_Surface* textLike(int w, int h) {
    // The caller owns the returned surface and frees it with SDL_FreeSurface.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // A fixed start value gives the same pixels on every run; the unsigned arithmetic below wraps
    // by definition.
    uint32_t v = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            v = v * 1664525u + 1013904223u;
            // A block pattern leaves every third 5x3 block along a row empty, then three columns
            // in eleven are solid and the rest take the generator's top byte. In row 0, x = 0 is
            // empty, x = 11 is solid and x = 5 gets a varying alpha.
            uint32_t a = (x / 5 + y / 3) % 3 == 0 ? 0 : (x % 11 < 3 ? 255 : v >> 24);
            // pitch is in bytes and may include padding, so the row step comes from it and not
            // from w.
            static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = (a << 24) | 0xffffffu;
        }
    return s;
}

// An opaque pattern that varies in both directions, so a blend landing one pixel off shows up. The
// caller frees the surface.
SDL_Surface* background(int w, int h, Uint32 format) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] =
                SDL_MapRGBA(s->format, static_cast<Uint8>(x * 7), static_cast<Uint8>(y * 5), static_cast<Uint8>(x + y), 255);
    return s;
}

struct Case {
    const char* name;
    Tint tint;
};
// The title's outline brown, a half-faded brown, a faded white, and a colour of every channel.
const Case kCases[] = {{"brown", {0x5B, 0x3A, 0x29, 255}},
                       {"faded brown", {0x5B, 0x3A, 0x29, 128}},
                       {"faded white", {255, 255, 255, 77}},
                       {"mixed", {10, 200, 255, 250}}};

TEST(TintedBlend, MatchesSdlBlitForTheGamesTints) {
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
        for (const Case& c : kCases)
            EXPECT_TRUE(tintedBlendMatches(format, c.tint)) << c.name << " into " << SDL_GetPixelFormatName(format);
}

TEST(TintedBlend, PartsLandAsSdlClippedBlit) {
    constexpr int kW = 160, kH = 90;
    SDL_Surface* text = textLike(70, 40);
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        // The text covers x 25 to 95 and y 31 to 71. The parts are the whole surface, a cut
        // through the text, and two that reach past the surface's edges and miss the text, where
        // nothing may change.
        const PixelRect parts[] = {{0, 0, kW, kH}, {30, 20, 60, 41}, {-5, -5, 33, 12}, {100, 60, 200, 200}};
        for (const PixelRect& part : parts) {
            SDL_Surface* viaSdl = background(kW, kH, format);
            SDL_Surface* ours = background(kW, kH, format);
            Tint t{0x5B, 0x3A, 0x29, 255};
            SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_BLEND);
            SDL_SetSurfaceColorMod(text, t.r, t.g, t.b);
            // A part's x1 and y1 are exclusive while SDL wants sizes: {30, 20, 60, 41} becomes 30
            // wide and 21 high.
            SDL_Rect clip{part.x0, part.y0, part.x1 - part.x0, part.y1 - part.y0}, to{25, 31, 70, 40};
            SDL_SetClipRect(viaSdl, &clip);
            ASSERT_EQ(SDL_BlitSurface(text, nullptr, viaSdl, &to), 0);
            ASSERT_TRUE(blendTinted(text, 25, 31, t, part, ours));
            // RGB888 has no alpha mask, so its unused byte is left out of the comparison.
            uint32_t kept = ours->format->Rmask | ours->format->Gmask | ours->format->Bmask | ours->format->Amask;
            int differ = 0;
            // Counting instead of stopping at the first difference lets a failure report how many
            // pixels are off.
            for (int i = 0; i < kW * kH; ++i)
                differ += (static_cast<uint32_t*>(viaSdl->pixels)[i] & kept) != (static_cast<uint32_t*>(ours->pixels)[i] & kept);
            EXPECT_EQ(differ, 0) << SDL_GetPixelFormatName(format) << " part " << part.x0 << "," << part.y0;
            SDL_FreeSurface(viaSdl);
            SDL_FreeSurface(ours);
        }
    }
    SDL_FreeSurface(text);
}

// ABGR8888 is also 32 bits wide but orders its channels differently, so the pixel size alone is
// not enough to be accepted. RGB565 differs in size as well.
TEST(TintedBlend, OtherLayoutsAreRefused) {
    SDL_Surface* text = textLike(8, 8);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888);
    EXPECT_FALSE(blendTinted(text, 0, 0, {}, {0, 0, 8, 8}, dst));
    EXPECT_FALSE(tintedBlendMatches(SDL_PIXELFORMAT_RGB565, {}));
    SDL_FreeSurface(dst);
    SDL_FreeSurface(text);
}

}  // namespace
}  // namespace dk::sdl
