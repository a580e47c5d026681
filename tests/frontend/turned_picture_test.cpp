// SPDX-License-Identifier: GPL-3.0-or-later
// A turned picture worked out here must land exactly as the software renderer's own turn of
// it: same box, same pixels, at every angle, size, place, flip and tint, whole or in parts.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/turned_picture.h"

namespace dk::sdl {
namespace {

constexpr int kW = 240, kH = 200;

/// A picture with every kind of pixel: hard and soft edges, see-through and opaque, colours
/// that change quickly (so a sample off by one shows).
SDL_Surface* picture(int w, int h, uint32_t seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    uint32_t v = seed;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            v = v * 1664525u + 1013904223u;
            uint32_t a = (x + y) % 7 == 0 ? 0 : (x * 3 + y) % 5 == 0 ? 255 : (v >> 24);
            static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = (a << 24) | (v & 0xffffff);
        }
    return s;
}

struct Canvas {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    Canvas() {
        SDL_SetRenderDrawColor(renderer, 40, 90, 160, 255);
        SDL_RenderClear(renderer);
    }
    ~Canvas() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    std::string pixels() {
        SDL_RenderFlush(renderer);
        return {static_cast<const char*>(surface->pixels), static_cast<size_t>(surface->pitch) * kH};
    }
};

struct Case {
    int w, h;
    SDL_FRect dst;
    double angle;
    int flip;
    SDL_Color tint;
};

/// The renderer turning the picture itself.
std::string bySdl(SDL_Surface* pic, const Case& c, const SDL_Rect* clip) {
    Canvas canvas;
    SDL_Texture* t = SDL_CreateTextureFromSurface(canvas.renderer, pic);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(t, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(t, c.tint.a);
    SDL_RenderSetClipRect(canvas.renderer, clip);
    SDL_RenderCopyExF(canvas.renderer, t, nullptr, &c.dst, c.angle, nullptr, static_cast<SDL_RendererFlip>(c.flip));
    std::string out = canvas.pixels();
    SDL_DestroyTexture(t);
    return out;
}

/// The turn worked out here over `part`, copied 1:1 through `clip`.
std::string byPlan(SDL_Surface* pic, const TurnPlan& plan, const Case& c, const PixelRect& part, const SDL_Rect* clip) {
    Canvas canvas;
    int bw = plan.box.x1 - plan.box.x0, bh = plan.box.y1 - plan.box.y0;
    // Larger than the box, as the drawer keeps one: only the box's corner is copied.
    SDL_Texture* t = SDL_CreateTexture(canvas.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, bw + 5, bh + 3);
    void* px = nullptr;
    int pitch = 0;
    SDL_LockTexture(t, nullptr, &px, &pitch);
    std::vector<uint32_t> junk(static_cast<size_t>(pitch / 4) * static_cast<size_t>(bh + 3), 0x80ff00ffu);
    std::memcpy(px, junk.data(), junk.size() * 4);  // what is outside the part must never show
    turnPixels(static_cast<const uint32_t*>(pic->pixels), pic->pitch / 4, plan, part, static_cast<uint32_t*>(px), pitch / 4);
    SDL_UnlockTexture(t);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(t, c.tint.a);
    SDL_RenderSetClipRect(canvas.renderer, clip);
    SDL_Rect from{0, 0, bw, bh}, to{plan.box.x0, plan.box.y0, bw, bh};
    SDL_RenderCopy(canvas.renderer, t, &from, &to);
    std::string out = canvas.pixels();
    SDL_DestroyTexture(t);
    return out;
}

long firstDifference(const std::string& a, const std::string& b) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) return static_cast<long>(i / 4);
    return a.size() == b.size() ? -1 : 0;
}

std::vector<Case> cases() {
    std::vector<Case> out;
    const SDL_Color tints[] = {{255, 255, 255, 255}, {92, 58, 41, 255}, {255, 255, 255, 140}, {200, 255, 30, 77}};
    const int sizes[][2] = {{64, 64}, {65, 47}, {31, 90}, {120, 121}, {2, 9}};
    const int flips[] = {SDL_FLIP_NONE, SDL_FLIP_HORIZONTAL, SDL_FLIP_VERTICAL, SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL};
    int n = 0;
    // Angles of every sign and size, with the small steps a slow turn takes and ones close
    // to the quarter turns.
    for (double angle = -719.3; angle < 720; angle += 7.77, ++n) {
        const int* sz = sizes[n % 5];
        // Places on and off whole pixels, and partly off the output on every side.
        float x = -30.25f + static_cast<float>((n * 37) % 260), y = -40.5f + static_cast<float>((n * 53) % 230);
        if (n % 3 == 0) x = std::floor(x), y = std::floor(y);
        out.push_back({sz[0], sz[1], {x, y, static_cast<float>(sz[0]), static_cast<float>(sz[1])}, angle, flips[n % 4], tints[n % 4]});
    }
    for (double angle : {0.15, -0.3, 89.99, 90.01, 179.97, -270.02, 18.9, 359.85})
        out.push_back({120, 121, {60.4f, 39.6f, 120.7f, 121.2f}, angle, SDL_FLIP_NONE, tints[0]});
    return out;
}

TEST(TurnedPicture, MatchesTheRenderersOwnTurn) {
    for (const Case& c : cases()) {
        SDL_Surface* pic = picture(c.w, c.h, static_cast<uint32_t>(c.angle * 1000));
        TurnPlan plan;
        ASSERT_TRUE(
            planTurn(c.w, c.h, c.dst.x, c.dst.y, c.dst.w, c.dst.h, c.angle, c.flip & SDL_FLIP_HORIZONTAL, c.flip & SDL_FLIP_VERTICAL, plan))
            << c.angle;
        std::string sdl = bySdl(pic, c, nullptr);
        EXPECT_EQ(firstDifference(sdl, byPlan(pic, plan, c, plan.box, nullptr)), -1)
            << "angle " << c.angle << " size " << c.w << "x" << c.h << " at " << c.dst.x << "," << c.dst.y << " flip " << c.flip;
        // Only a part worked out, and drawn through a clip of that part: the same pixels there.
        PixelRect part{plan.box.x0 + 3, (plan.box.y0 + plan.box.y1) / 2, plan.box.x1 - 2, plan.box.y1 + 4};
        part = part.intersect({0, 0, kW, kH});
        if (!part.empty()) {
            SDL_Rect clip{part.x0, part.y0, part.x1 - part.x0, part.y1 - part.y0};
            EXPECT_EQ(firstDifference(bySdl(pic, c, &clip), byPlan(pic, plan, c, part, &clip)), -1) << "part, angle " << c.angle;
        }
        SDL_FreeSurface(pic);
    }
}

/// A round picture in a square, clear outside the circle, as the menu's shine is.
SDL_Surface* disc(int size) {
    SDL_Surface* s = picture(size, size, 7);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int dx = 2 * x + 1 - size, dy = 2 * y + 1 - size;
            if (dx * dx + dy * dy > size * size * 9 / 10) static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = 0;
        }
    return s;
}

TEST(TurnedPicture, ItsCoverHoldsEveryPixelThatShows) {
    std::vector<Case> all = cases();
    for (int i = 0; i < 40; ++i)
        all.push_back({91, 91, {30.5f + static_cast<float>(i), 20.25f, 91, 91}, 3.3 + i * 17.1, i % 4, {255, 255, 255, 255}});
    for (const Case& c : all) {
        SDL_Surface* pic = c.w == 91 ? disc(91) : picture(c.w, c.h, static_cast<uint32_t>(c.angle * 1000));
        // Some rows and columns clear, so a cover narrower than the box is tested too.
        for (int y = 0; y < c.h; y += 5)
            std::memset(static_cast<uint8_t*>(pic->pixels) + static_cast<ptrdiff_t>(y) * pic->pitch, 0, static_cast<size_t>(pic->pitch));
        TurnPlan plan;
        ASSERT_TRUE(planTurn(c.w, c.h, c.dst.x, c.dst.y, c.dst.w, c.dst.h, c.angle, c.flip & SDL_FLIP_HORIZONTAL,
                             c.flip & SDL_FLIP_VERTICAL, plan));
        int bw = plan.box.x1 - plan.box.x0, bh = plan.box.y1 - plan.box.y0;
        std::vector<uint32_t> out(static_cast<size_t>(bw) * static_cast<size_t>(bh));
        auto* src = static_cast<const uint32_t*>(pic->pixels);
        turnPixels(src, pic->pitch / 4, plan, plan.box, out.data(), bw);
        std::vector<PixelRect> cover;
        turnedCover(plan, showingSpans(src, pic->pitch / 4, c.w, c.h, pic->format->Amask), plan.box, 16, cover);
        long long area = 0;
        for (const PixelRect& r : cover) area += r.area();
        for (int y = 0; y < bh; ++y)
            for (int x = 0; x < bw; ++x) {
                if (!(out[static_cast<size_t>(y) * static_cast<size_t>(bw) + static_cast<size_t>(x)] & 0xff000000u)) continue;
                PixelRect px{plan.box.x0 + x, plan.box.y0 + y, plan.box.x0 + x + 1, plan.box.y0 + y + 1};
                bool in = false;
                for (const PixelRect& r : cover) in = in || r.contains(px);
                ASSERT_TRUE(in) << "angle " << c.angle << " flip " << c.flip << " pixel " << px.x0 << "," << px.y0;
            }
        if (c.w == 91) { EXPECT_LT(area, plan.box.area() * 19 / 20) << "a round picture's corners stay out, angle " << c.angle; }
        SDL_FreeSurface(pic);
    }
}

TEST(TurnedPicture, LeavesToTheRendererWhatItDrawsAnotherWay) {
    TurnPlan plan;
    EXPECT_FALSE(planTurn(64, 64, 0, 0, 64, 64, 90, false, false, plan)) << "a quarter turn";
    EXPECT_FALSE(planTurn(64, 64, 0, 0, 64, 64, -180, false, false, plan)) << "a half turn";
    EXPECT_FALSE(planTurn(64, 64, 0, 0, 70, 64, 30, false, false, plan)) << "stretched";
    EXPECT_TRUE(planTurn(64, 64, 0, 0, 64.9f, 64.2f, 30, false, false, plan)) << "a fraction over the size is the same size";
}

}  // namespace
}  // namespace dk::sdl
