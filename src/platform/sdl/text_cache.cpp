// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/text_cache.h"

#include <algorithm>
#include <cstdio>

namespace dk::sdl {

namespace {
/// The smallest rectangle holding every pixel of a rendered text with any alpha: the line's
/// box is taller than its letters and wider than a wrapped line.
PixelRect inkOf(SDL_Surface* s) {
    if (s->format->BytesPerPixel != 4 || !s->format->Amask) return {0, 0, s->w, s->h};
    const Uint32 amask = s->format->Amask;
    // Starts inside out, so the first row with ink sets every edge. Ink in columns 3 to 89 of rows
    // 5 to 14 ends as {3, 5, 90, 15}, right and bottom being exclusive.
    PixelRect r{s->w, s->h, 0, 0};
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch));
        int x0 = 0, x1 = s->w;
        while (x0 < x1 && !(row[x0] & amask)) ++x0;
        while (x1 > x0 && !(row[x1 - 1] & amask)) --x1;
        if (x0 == x1) continue;
        r = {std::min(r.x0, x0), std::min(r.y0, y), std::max(r.x1, x1), y + 1};
    }
    SDL_UnlockSurface(s);
    return r.empty() ? PixelRect{} : r;
}
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer) : m_renderer(renderer) {
    if (!TTF_WasInit()) TTF_Init();
}

TextCache::~TextCache() {
    // Textures go down with their renderer, so the cache has to be destroyed before it.
    clear();
    for (auto& [key, f] : m_fonts)
        if (f) TTF_CloseFont(f);
}

void TextCache::clear() {
    for (auto& [key, e] : m_textures) forget(e);
    m_textures.clear();
}

void TextCache::beginFrame() {
    ++m_frame;
    // Sweeps on every 240th frame, and only with 64 or more texts held. An entry last used in
    // frame 240 is exactly 240 old at frame 480 and stays; at 720 it goes.
    if (m_frame % 240 != 0 || m_textures.size() < 64) return;
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (m_frame - it->second.lastUsed > 240) {
            forget(it->second);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

TTF_Font* TextCache::font(int px, bool bold) {
    auto key = std::make_pair(px, bold);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(bold ? DK_FONT_BOLD : DK_FONT_REGULAR, px);
    if (!f && bold) f = TTF_OpenFont(DK_FONT_REGULAR, px);
    if (!f && !m_warned) {
        m_warned = true;
        std::fprintf(stderr, "drink-kitchen: cannot open the DejaVu Sans font (install fonts-dejavu-core): %s\n", TTF_GetError());
    }
    if (f) TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
    // A failed open is stored as null too, so it is not tried again for each text. A bold fallback
    // is a second handle of the regular font under its own key, so the destructor closes each
    // handle once.
    m_fonts[key] = f;
    return f;
}

void TextCache::forget(Entry& e) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.pixels) SDL_FreeSurface(e.pixels);
    e = {};
}

SDL_Texture* TextCache::get(const std::string& text, int px, bool bold, int wrapWidth, int* w, int* h, PixelRect* ink,
                            const SDL_Surface** pixels) {
    // Leaves the outputs unwritten, so callers check the returned texture before reading them.
    if (text.empty() || px <= 0) return nullptr;
    px = std::min(px, 512);
    // The text comes last, so no character in it can be mistaken for the other parts: an unwrapped
    // bold "Hi" at 24 pixels gives "24b0|Hi".
    std::string key = std::to_string(px) + (bold ? "b" : "r") + std::to_string(wrapWidth) + "|" + text;
    auto it = m_textures.find(key);
    if (it == m_textures.end()) {
        Entry e;
        if (TTF_Font* f = font(px, bold)) {
            SDL_Color white{255, 255, 255, 255};
            SDL_Surface* s = wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(wrapWidth))
                                           : TTF_RenderUTF8_Blended(f, text.c_str(), white);
            if (s) {
                e.texture = SDL_CreateTextureFromSurface(m_renderer, s);
                e.w = s->w;
                e.h = s->h;
                e.ink = inkOf(s);
                e.pixels = s;
                if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            }
        }
        it = m_textures.emplace(std::move(key), e).first;
    }
    it->second.lastUsed = m_frame;
    if (w) *w = it->second.w;
    if (h) *h = it->second.h;
    if (ink) *ink = it->second.ink;
    if (pixels) *pixels = it->second.pixels;
    // Texture and surface stay the cache's: a later beginFrame() or clear() may free them, so they
    // are not to be kept across frames.
    return it->second.texture;
}

}  // namespace dk::sdl
