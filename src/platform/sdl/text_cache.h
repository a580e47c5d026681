// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// UI text drawn with DejaVu Sans: one font a pixel size, one white texture a string (tinted
// when drawn). A text with letters DejaVu Sans does not draw well (Arabic, Hebrew, the Indian
// scripts, Thai, Chinese, Japanese, Korean) is laid out here run by run (text_runs.h), each
// run shaped in its script's font from `fontsDir` (Noto, cut to the game's texts) and
// direction, on the lines and baselines DejaVu Sans would give it.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/frame_damage.h"

namespace dk::sdl {

class TextCache {
public:
    /// `fontsDir`: where the scripts' fonts are (assets/fonts); empty: DejaVu Sans only.
    explicit TextCache(SDL_Renderer* renderer, std::string fontsDir = {});
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// White text `px` pixels tall, wrapped to `wrapWidth` pixels (0 = one line) and centred;
    /// nullptr for empty text or when no font could be opened. `w`, `h` get its size.
    /// `ink`, when given, gets the part of it that has any pixel that shows (in its own
    /// coordinates; empty for all-blank text): the rest draws nothing.
    /// `pixels`, when given, gets the texture's pixels as a surface (ARGB8888 when it can).
    /// `margin`, when given, gets how far the texture reaches above and below the text's box
    /// (a script whose marks go beyond DejaVu Sans's lines): the texture is w x (h + 2 margin),
    /// drawn from `margin` pixels above the box.
    SDL_Texture* get(const std::string& text, int px, bool bold, int wrapWidth, int* w, int* h, PixelRect* ink = nullptr,
                     const SDL_Surface** pixels = nullptr, int* margin = nullptr);
    void beginFrame();
    void clear();

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;  ///< kept for blending it without the renderer
        int w = 0, h = 0;               ///< the text's box
        int margin = 0;                 ///< the texture's rows above and below it
        PixelRect ink;
        uint64_t lastUsed = 0;
    };
    TTF_Font* font(int px, bool bold);
    /// The font of one script (Common: DejaVu Sans, opened apart from font()'s so that its
    /// shaping settings never reach the texts drawn the plain way).
    TTF_Font* scriptFont(int script, int px, bool bold);
    SDL_Surface* renderScripts(const std::string& text, int px, bool bold, int wrapWidth, int& margin);
    static void forget(Entry& e);

    SDL_Renderer* m_renderer;
    std::string m_fontsDir;
    std::map<std::pair<int, bool>, TTF_Font*> m_fonts;
    std::map<std::string, TTF_Font*> m_scriptFonts;
    bool m_warnedScript = false;
    std::unordered_map<std::string, Entry> m_textures;
    uint64_t m_frame = 0;
    bool m_warned = false;
};

}  // namespace dk::sdl
