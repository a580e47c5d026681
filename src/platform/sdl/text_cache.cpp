// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/text_cache.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/text_runs.h"
#include "platform/translation.h"

namespace dk::sdl {

namespace {
/// The smallest rectangle holding every pixel of a rendered text with any alpha: the line's
/// box is taller than its letters and wider than a wrapped line.
PixelRect inkOf(SDL_Surface* s) {
    // Without 32-bit pixels and an alpha mask there is nothing to test, so the whole surface
    // counts as ink.
    if (s->format->BytesPerPixel != 4 || !s->format->Amask) return {0, 0, s->w, s->h};
    const Uint32 amask = s->format->Amask;
    // Starts inside out, so the first row with ink sets all four sides through min and max. If no
    // row has any, it stays inside out and the empty rectangle is returned.
    PixelRect r{s->w, s->h, 0, 0};
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond their
        // width.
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
/// The file a script's font is cut into, and the name its shaper knows the script by. Chinese
/// characters take the forms of the language they are written in.
struct ScriptFace {
    const char* file;
    const char* hbScript;
};
ScriptFace faceOf(Script s, std::string_view language) {
    // Japanese and Korean match on the first two letters, so "ja_JP" counts as "ja". Traditional
    // forms need the whole code, and any other language gets the "cjk-sc" file.
    std::string_view code = language.substr(0, 2);
    switch (s) {
        case Script::Arabic:
            return {"arabic", "Arab"};
        case Script::Hebrew:
            return {"hebrew", "Hebr"};
        case Script::Devanagari:
            return {"devanagari", "Deva"};
        case Script::Bengali:
            return {"bengali", "Beng"};
        case Script::Thai:
            return {"thai", "Thai"};
        case Script::Kana:
            return {"cjk-jp", "Hira"};
        case Script::Hangul:
            return {"cjk-kr", "Hang"};
        case Script::Han:
            if (code == "ja") return {"cjk-jp", "Hani"};
            if (code == "ko") return {"cjk-kr", "Hani"};
            if (language == "zh_TW" || language == "zh_HK") return {"cjk-tc", "Hani"};
            return {"cjk-sc", "Hani"};
        case Script::Common:
            break;
    }
    return {"", ""};
}

// One laid-out line as a half-open range into the decoded characters, not bytes. Its width is
// filled in once all lines are broken.
struct Line {
    size_t begin = 0, end = 0;  ///< characters, the trailing spaces left out
    int width = 0;
};
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string fontsDir) : m_renderer(renderer), m_fontsDir(std::move(fontsDir)) {
    if (!TTF_WasInit()) TTF_Init();
}

TextCache::~TextCache() {
    clear();
    for (auto& [key, f] : m_fonts)
        if (f) TTF_CloseFont(f);
    for (auto& [key, f] : m_scriptFonts)
        if (f) TTF_CloseFont(f);
}

TTF_Font* TextCache::scriptFont(int script, int px, bool bold) {
    auto s = static_cast<Script>(script);
    std::string_view language = gameTranslation().language();
    ScriptFace face = faceOf(s, language);
    // The language is read on every call, so Han text moves to another file, and so another key,
    // when the language changes. Bold Arabic at 24 px is kept under "arabicb24".
    std::string key = std::string(face.file) + (bold ? "b" : "r") + std::to_string(px);
    if (auto it = m_scriptFonts.find(key); it != m_scriptFonts.end()) return it->second;
    TTF_Font* f = nullptr;
    if (s == Script::Common) {
        f = TTF_OpenFont(bold ? DK_FONT_BOLD : DK_FONT_REGULAR, px);
        if (!f && bold) f = TTF_OpenFont(DK_FONT_REGULAR, px);
    } else if (!m_fontsDir.empty()) {
        std::string base = m_fontsDir + "/" + face.file;
        // The first letter alone tells the "cjk-" files, which are .otf, from the rest. A new file
        // name starting with c would be looked for as .otf too.
        const char* ext = face.file[0] == 'c' ? ".otf" : ".ttf";
        f = TTF_OpenFont((base + (bold ? "-Bold" : "-Regular") + ext).c_str(), px);
        if (!f && bold) f = TTF_OpenFont((base + "-Regular" + ext).c_str(), px);
        if (!f && !m_warnedScript) {
            m_warnedScript = true;
            std::fprintf(stderr, "drink-kitchen: cannot open the font %s%s: %s\n", base.c_str(), ext, TTF_GetError());
        }
        if (f) TTF_SetFontScriptName(f, face.hbScript);
    }
    if (!f && s != Script::Common) f = scriptFont(static_cast<int>(Script::Common), px, bold);  // boxes rather than nothing
    // Unhinted, as browsers lay text out: the page's lines then break where these do.
    else if (f) TTF_SetFontHinting(f, TTF_HINTING_NONE);
    m_scriptFonts[key] = f;
    return f;
}

// Lays the text out itself: breaks it into lines by measured width, renders each run of one script
// to its own surface, then blits them all into one picture. The caller owns the returned surface.
// `margin` is the extra rows added above and again below the lines, and is left unset when null is
// returned before the runs are rendered. With wrapWidth 0 or less, everything is one line.
SDL_Surface* TextCache::renderScripts(const std::string& text, int px, bool bold, int wrapWidth, int& margin) {
    TTF_Font* base = scriptFont(static_cast<int>(Script::Common), px, bold);
    if (!base) return nullptr;
    const bool rtl = languageReadsRightToLeft(gameTranslation().language());
    DecodedText d = decodeUtf8(text);
    const std::u32string& cs = d.chars;
    // Runs count characters while SDL_ttf takes bytes. A run that ends the text reads
    // offsets[chars.size()], so the table needs a closing entry after the last character.
    auto bytes = [&](const TextRun& r) { return text.substr(d.offsets[r.begin], d.offsets[r.end] - d.offsets[r.begin]); };
    // The direction is set at each use, because one cached font serves runs of either direction.
    auto fontOf = [&](const TextRun& r) {
        TTF_Font* f = scriptFont(static_cast<int>(r.script), px, bold);
        TTF_SetFontDirection(f, r.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
        return f;
    };
    // Trailing spaces and line ends do not count, so they neither force a break nor push a centred
    // line sideways.
    auto trimmed = [&](size_t b, size_t e) {
        while (e > b && (isBreakSpace(cs[e - 1]) || cs[e - 1] == U'\n' || cs[e - 1] == U'\r')) --e;
        return e;
    };
    // Measures the same visual runs that are drawn later, since joined or reordered letters can
    // differ in width from letters taken singly.
    auto widthOf = [&](size_t b, size_t e) {
        int w = 0;
        for (const TextRun& r : visualRuns(cs, b, trimmed(b, e), rtl)) {
            int rw = 0, rh = 0;
            if (TTF_SizeUTF8(fontOf(r), bytes(r).c_str(), &rw, &rh) == 0) w += rw;
        }
        return w;
    };
    // Lines: as many words as fit, a word wider than the line cut where it may be.
    std::vector<Line> lines;
    // Each turn takes the text up to one newline. The inner loop runs at least once, so an empty
    // stretch still gives a line: "a\n\nb" wrapped makes three, the middle one blank.
    for (size_t at = 0;;) {
        size_t hard = at;
        while (wrapWidth > 0 && hard < cs.size() && cs[hard] != U'\n') ++hard;
        if (wrapWidth <= 0) hard = cs.size();  // one line, as the plain way draws it
        size_t b = at;
        do {
            size_t end = hard;
            if (wrapWidth > 0 && widthOf(b, hard) > wrapWidth) {
                end = b;
                // Greedy: with a wrap width of 100 and breaks measuring 40, 90 and 120, the line
                // ends at the 90 and the search stops at the 120.
                for (size_t i = b + 1; i < hard; ++i)
                    if (mayBreakBefore(cs, i)) {
                        if (widthOf(b, i) > wrapWidth) break;
                        end = i;
                    }
                if (end == b) {  // no break fits: the first word cut where it may be
                    // At least one character is taken even if it is wider than the line; otherwise
                    // b would not advance and the loop would not end.
                    end = b + 1;
                    for (size_t i = b + 2; i < hard && widthOf(b, i) <= wrapWidth; ++i)
                        if (mayCutBefore(cs, i)) end = i;
                }
            }
            lines.push_back({b, trimmed(b, end), 0});
            b = end;
            while (b < hard && isBreakSpace(cs[b])) ++b;
        } while (b < hard);
        if (hard >= cs.size()) break;
        at = hard + 1;
    }
    if (lines.empty()) return nullptr;
    for (Line& l : lines) l.width = widthOf(l.begin, l.end);
    const int skip = TTF_FontLineSkip(base), height = TTF_FontHeight(base), ascent = TTF_FontAscent(base);
    // Wrapped text takes the full wrap width, however short its lines, so they can be centred in
    // it.
    const int w = wrapWidth > 0 ? wrapWidth : lines[0].width;
    // The last line needs its full height, the others only the skip: three lines with skip 28 and
    // height 30 make 86.
    const int h = skip * static_cast<int>(lines.size() - 1) + height;
    if (w <= 0 || h <= 0) return nullptr;
    // The runs first: a script's font may reach further above or below the lines than DejaVu
    // Sans (Arabic's low dots), so the picture grows by the same margin above and below and
    // its lines stay where they are.
    struct Placed {
        SDL_Surface* surface;
        SDL_Rect at;
    };
    std::vector<Placed> runs;
    margin = 0;
    SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < lines.size(); ++i) {
        int x = wrapWidth > 0 ? w / 2 - lines[i].width / 2 : 0;
        int top = static_cast<int>(i) * skip;
        for (const TextRun& r : visualRuns(cs, lines[i].begin, lines[i].end, rtl)) {
            TTF_Font* f = fontOf(r);
            SDL_Surface* s = TTF_RenderUTF8_Blended(f, bytes(r).c_str(), white);
            if (!s) continue;
            // Lines up baselines across fonts: with a base ascent of 22 and a run's font ascent of
            // 30, its surface starts 8 px above the line's top.
            SDL_Rect at{x, top + ascent - TTF_FontAscent(f), s->w, s->h};
            PixelRect ink = inkOf(s);
            // The furthest any ink passes the top or bottom. With h 30, a run at y -8 with ink
            // rows 3 to 41 reaches 5 above and 3 below, so the margin becomes 5.
            if (ink.y1 > ink.y0) margin = std::max({margin, -(at.y + ink.y0), at.y + ink.y1 - h});
            runs.push_back({s, at});
            x += s->w;
        }
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h + 2 * margin, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) SDL_FillRect(out, nullptr, 0x00FFFFFFu);  // white, clear: runs blend onto it without darkening
    // The runs' surfaces are freed here even when the output could not be made. Their places were
    // worked out before the margin was final, so it is added only now.
    for (Placed& p : runs) {
        if (out) {
            SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_BLEND);
            p.at.y += margin;
            SDL_BlitSurface(p.surface, nullptr, out, &p.at);
        }
        SDL_FreeSurface(p.surface);
    }
    return out;
}

void TextCache::clear() {
    for (auto& [key, e] : m_textures) forget(e);
    m_textures.clear();
}

// Must run once a frame, as entries age by this count. Every 240th frame, if 64 or more texts are
// held, those unused for over 240 frames go: at frame 480, one last used at 239 is dropped and one
// from 240 stays.
void TextCache::beginFrame() {
    ++m_frame;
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

// Kept apart from scriptFont's fonts, even for the same file: those have hinting turned off, these
// keep the default and centre wrapped lines.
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
    // A null is stored too, so a font that cannot be opened is not tried again on each call.
    m_fonts[key] = f;
    return f;
}

void TextCache::forget(Entry& e) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.pixels) SDL_FreeSurface(e.pixels);
    e = {};
}

// The texture and `pixels` still belong to the cache and last until the entry is dropped by
// clear() or beginFrame(). Empty text or a size of 0 or less returns null and leaves the outputs
// untouched.
SDL_Texture* TextCache::get(const std::string& text, int px, bool bold, int wrapWidth, int* w, int* h, PixelRect* ink,
                            const SDL_Surface** pixels, int* margin) {
    if (text.empty() || px <= 0) return nullptr;
    // Clamped before the key is built, so all larger sizes share one entry.
    px = std::min(px, 512);
    const bool scripts = !m_fontsDir.empty() && needsScriptFonts(text);
    // Colour is not part of the key: texts are rendered white and tinted when drawn, so one
    // picture serves every colour.
    std::string key = std::to_string(px) + (bold ? "b" : "r") + std::to_string(wrapWidth) + "|" + text;
    if (scripts) key = std::string(gameTranslation().language()) + "|" + key;  // Chinese characters' forms
    auto it = m_textures.find(key);
    if (it == m_textures.end()) {
        Entry e;
        if (scripts) {
            int rows = 0;
            if (SDL_Surface* s = renderScripts(text, px, bold, wrapWidth, rows)) {
                e.texture = SDL_CreateTextureFromSurface(m_renderer, s);
                e.w = s->w;
                // The height leaves the margins out, so callers centre on the lines alone: a
                // 40-row surface with margin 5 reports 30. The ink rectangle still counts from the
                // surface's top, margin included.
                e.h = s->h - 2 * rows;
                e.margin = rows;
                e.ink = inkOf(s);
                e.pixels = s;
                if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            }
        } else if (TTF_Font* f = font(px, bold)) {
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
        // Stored even when rendering failed, so a text that gives no texture is not rendered again
        // every frame.
        it = m_textures.emplace(std::move(key), e).first;
    }
    it->second.lastUsed = m_frame;
    if (w) *w = it->second.w;
    if (h) *h = it->second.h;
    if (ink) *ink = it->second.ink;
    if (pixels) *pixels = it->second.pixels;
    if (margin) *margin = it->second.margin;
    return it->second.texture;
}

}  // namespace dk::sdl
