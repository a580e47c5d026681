// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/text_cache.h"

#include <algorithm>
#include <cstdio>

namespace dk::sdl {

TextCache::TextCache(SDL_Renderer* renderer) : m_renderer(renderer) {
    if (!TTF_WasInit()) TTF_Init();
}

TextCache::~TextCache() {
    clear();
    for (auto& [key, f] : m_fonts)
        if (f) TTF_CloseFont(f);
}

void TextCache::clear() {
    for (auto& [key, e] : m_textures)
        if (e.texture) SDL_DestroyTexture(e.texture);
    m_textures.clear();
}

void TextCache::beginFrame() {
    ++m_frame;
    if (m_frame % 240 != 0 || m_textures.size() < 64) return;
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (m_frame - it->second.lastUsed > 240) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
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
    m_fonts[key] = f;
    return f;
}

SDL_Texture* TextCache::get(const std::string& text, int px, bool bold, int wrapWidth, int* w, int* h) {
    if (text.empty() || px <= 0) return nullptr;
    px = std::min(px, 512);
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
                SDL_FreeSurface(s);
                if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            }
        }
        it = m_textures.emplace(std::move(key), e).first;
    }
    it->second.lastUsed = m_frame;
    if (w) *w = it->second.w;
    if (h) *h = it->second.h;
    return it->second.texture;
}

}  // namespace dk::sdl
