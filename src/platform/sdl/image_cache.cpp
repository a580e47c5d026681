// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/image_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/safe_file.h"

namespace dk::sdl {

namespace {
// Opaque inside, and at least half covered along the outermost ring of pixels, where the
// rasteriser's rounding of the picture's size leaves a partly covered edge.
bool allOpaque(SDL_Surface* s) {
    // Without an alpha mask the format has no transparency to look for.
    if (!s->format->Amask) return true;
    if (s->format->BytesPerPixel != 4 || s->w < 3 || s->h < 3) return false;
    const Uint32 amask = s->format->Amask;
    // With a mask of 0xff000000 this is 0x7f000000, so an edge pixel passes with alpha 127 and
    // fails with 126. Inner pixels need the full 255.
    const Uint32 half = (amask >> 1) & amask;
    SDL_LockSurface(s);
    bool solid = true;
    for (int y = 0; y < s->h && solid; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch));
        bool edgeRow = y == 0 || y == s->h - 1;
        for (int x = 0; x < s->w; ++x) {
            Uint32 a = row[x] & amask;
            bool edge = edgeRow || x == 0 || x == s->w - 1;
            if (edge ? a < half : a != amask) {
                solid = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(s);
    return solid;
}

/// A rectangle of fully opaque pixels around the picture's middle: the opaque run of the middle
/// row, grown up and down while every row is opaque across it. Not the largest there may be,
/// but a panel's or a card's body is found whole, which is what lets a redraw skip it.
PixelRect solidMiddle(SDL_Surface* s) {
    // The pixels are read as 32-bit words, so other depths give an empty rectangle, as do pictures
    // under 8 pixels either way.
    if (s->format->BytesPerPixel != 4 || s->w < 8 || s->h < 8) return {};
    const Uint32 amask = s->format->Amask;
    if (!amask) return {0, 0, s->w, s->h};
    SDL_LockSurface(s);
    auto row = [s](int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                               static_cast<size_t>(y) * static_cast<size_t>(s->pitch));
    };
    auto solidRow = [&](int y, int x0, int x1) {
        const Uint32* r = row(y);
        for (int x = x0; x < x1; ++x)
            if ((r[x] & amask) != amask) return false;
        return true;
    };
    PixelRect out;
    int mx = s->w / 2, my = s->h / 2;
    const Uint32* mid = row(my);
    // A middle pixel that isn't fully opaque leaves the result empty, even if there are solid
    // areas elsewhere.
    if ((mid[mx] & amask) == amask) {
        // x1 and y1 lie one past the last solid pixel. A 10x10 picture with a soft one-pixel
        // border starts at 5,5 and grows to {1, 1, 9, 9}.
        int x0 = mx, x1 = mx + 1;
        while (x0 > 0 && (mid[x0 - 1] & amask) == amask) --x0;
        while (x1 < s->w && (mid[x1] & amask) == amask) ++x1;
        // The columns stay those of the middle row, so the first row with a gap between them ends
        // the growth in that direction.
        int y0 = my, y1 = my + 1;
        while (y0 > 0 && solidRow(y0 - 1, x0, x1)) --y0;
        while (y1 < s->h && solidRow(y1, x0, x1)) ++y1;
        out = {x0, y0, x1, y1};
    }
    SDL_UnlockSurface(s);
    return out;
}
}  // namespace

ImageCache::ImageCache(SDL_Renderer* renderer, std::string spritesDir) : m_renderer(renderer), m_dir(std::move(spritesDir)) {}

ImageCache::~ImageCache() { clear(); }

// Textures and what is known about them go, but the SVG text in m_files stays, so a later get()
// rasterises again without reading the file.
void ImageCache::clear() {
    for (auto& [key, e] : m_textures)
        if (e.texture) drop(e.texture);
    m_textures.clear();
    m_opaque.clear();
}

// Forgets everything keyed by the texture's address before destroying it; a new texture may get
// the same address and would otherwise inherit the old facts. The caller removes the m_textures
// entry itself.
void ImageCache::drop(SDL_Texture* texture) {
    m_opaque.erase(texture);
    m_solid.erase(texture);
    if (auto it = m_origins.find(texture); it != m_origins.end()) {
        if (it->second.pixels) SDL_FreeSurface(it->second.pixels);
        m_origins.erase(it);
    }
    SDL_DestroyTexture(texture);
}

const SDL_Surface* ImageCache::pixels(SDL_Texture* texture) {
    auto it = m_origins.find(texture);
    if (it == m_origins.end()) return nullptr;
    Origin& o = it->second;
    if (!o.pixels) {
        Uint32 format = 0;
        const std::string* svg = source(o.image);
        // Callers read the pixels as 32-bit words, so a texture of another depth gets nullptr.
        if (!svg || SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0 || SDL_BITSPERPIXEL(format) != 32) return nullptr;
        // The same rasterising gives the same pixels; converted as the texture's were.
        SDL_Surface* raster = rasteriseSvg(*svg, o.w, o.h);
        if (!raster) return nullptr;
        o.pixels = SDL_ConvertSurfaceFormat(raster, format, 0);
        SDL_FreeSurface(raster);
        // The surface is handed out to be read without locking and with its pitch counted in whole
        // pixels, so one that breaks either condition is given up.
        if (o.pixels && (SDL_MUSTLOCK(o.pixels) || o.pixels->pitch % 4 != 0)) {
            SDL_FreeSurface(o.pixels);
            o.pixels = nullptr;
        }
        if (o.pixels)
            o.spans = showingSpans(static_cast<const uint32_t*>(o.pixels->pixels), o.pixels->pitch / 4, o.pixels->w, o.pixels->h,
                                   o.pixels->format->Amask ? o.pixels->format->Amask : 0xffffffffu);
    }
    return o.pixels;
}

void ImageCache::beginFrame() {
    ++m_frame;
    // The sweep runs every 240th frame, and only with 64 or more entries. A texture last used in
    // frame 230 is kept at 240 and dropped at 480, being 250 frames old; one last used in frame
    // 240 is exactly 240 old at 480 and stays until 720. Pointers from get() shouldn't be kept
    // across this call.
    if (m_frame % 240 != 0 || m_textures.size() < 64) return;
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (m_frame - it->second.lastUsed > 240) {
            if (it->second.texture) drop(it->second.texture);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Reads each file once and remembers a failure as nullopt, so a missing sprite costs no disk
// access every frame. The returned pointer stays valid as the map grows, because unordered_map
// doesn't move its elements and nothing here erases from m_files.
const std::string* ImageCache::source(const std::string& image) {
    auto it = m_files.find(image);
    if (it == m_files.end()) {
        std::optional<std::string> text;
        // Sprite paths come from scene files: keep them inside the sprites folder.
        bool safe = !image.empty() && image[0] != '/' && image.find("..") == std::string::npos;
        // A refused path is handled like a missing file: one warning, then nullptr. The test is on
        // the text alone, so a name with two dots in a row is refused too.
        if (safe) {
            std::string bytes;
            if (readWholeFile(m_dir + "/" + image, bytes, nullptr) == ReadOutcome::Read) text = std::move(bytes);
        }
        if (!text && m_warned.insert(image).second) std::fprintf(stderr, "drink-kitchen: sprite not found: %s\n", image.c_str());
        it = m_files.emplace(image, std::move(text)).first;
    }
    return it->second ? &*it->second : nullptr;
}

SDL_Surface* rasteriseSvg(const std::string& svg, int w, int h) {
    // The stream reads the string in place without copying it, so `svg` must live until the load
    // is done. The SVG loader leaves the stream open, hence the close below.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    return surface;
}

namespace {
// The size is part of the key, so one image at two sizes makes two textures: "cup.svg|64x32" and
// "cup.svg|32x16".
std::string keyOf(const std::string& image, int w, int h) {
    std::string key = image;
    key += '|';
    key += std::to_string(w);
    key += 'x';
    key += std::to_string(h);
    return key;
}
}  // namespace

// Takes over `surface`, which may be null, and frees it. What is opaque or solid is worked out
// from the surface first, as a texture's pixels can't simply be read back.
SDL_Texture* ImageCache::store(const std::string& key, const std::string& image, int w, int h, SDL_Surface* surface) {
    SDL_Texture* texture = nullptr;
    if (surface) {
        texture = SDL_CreateTextureFromSurface(m_renderer, surface);
        if (texture && allOpaque(surface)) m_opaque.insert(texture);
        if (texture) m_origins[texture] = {image, w, h, nullptr, {}};
        if (PixelRect r = texture ? solidMiddle(surface) : PixelRect{}; !r.empty()) m_solid[texture] = r;
        SDL_FreeSurface(surface);
    }
    // source() has already reported a missing file, so the warning below is for text that was read
    // but couldn't be drawn.
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    } else if (source(image) && m_warned.insert(image).second) {
        std::fprintf(stderr, "drink-kitchen: cannot draw sprite %s: %s\n", image.c_str(), SDL_GetError());
    }
    // A null texture is stored as well, so a picture that fails isn't rasterised again on each
    // get() while its entry lasts.
    m_textures[key] = {texture, m_frame};
    return texture;
}

SDL_Texture* ImageCache::get(const std::string& image, int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    std::string key = keyOf(image, w, h);
    // The lookup comes before the collecting test, so pictures already made are returned while
    // collecting is on. A hit may be a remembered failure, nullptr.
    if (auto it = m_textures.find(key); it != m_textures.end()) {
        it->second.lastUsed = m_frame;
        return it->second.texture;
    }
    if (m_collecting) {
        // A picture asked for several times in a frame is queued once.
        if (m_missKeys.insert(key).second) m_misses.push_back({key, image, w, h});
        return nullptr;
    }
    const std::string* svg = source(image);
    return store(key, image, w, h, svg ? rasteriseSvg(*svg, w, h) : nullptr);
}

void ImageCache::collectMisses(bool on) { m_collecting = on; }

// Works in three steps: texts are fetched on the calling thread, surfaces are made in parallel,
// and textures are stored on the calling thread again. Returns true if there were misses to work
// on, even when some of them failed.
bool ImageCache::rasteriseMisses() {
    if (m_misses.empty()) return false;
    std::vector<Miss> misses = std::move(m_misses);
    m_misses.clear();
    m_missKeys.clear();
    std::vector<const std::string*> svgs;
    svgs.reserve(misses.size());
    for (auto& m : misses) svgs.push_back(source(m.image));  // files read here, on one thread
    std::vector<SDL_Surface*> surfaces(misses.size(), nullptr);
    // A new scene needs dozens of pictures at once: rasterise them side by side. Each job only
    // touches its own SVG text and its own new surface.
    std::atomic<size_t> next{0};
    // Each worker takes the next unclaimed index, so no two write the same slot and a slow picture
    // doesn't hold up the others.
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < misses.size();)
            if (svgs[i]) surfaces[i] = rasteriseSvg(*svgs[i], misses[i].w, misses[i].h);
    };
    // hardware_concurrency() may return 0, which counts as 1. At most 8 threads run, with about
    // two pictures each: 5 misses give at most 3 threads, the caller included, and a single miss
    // starts none.
    unsigned n = std::min<unsigned>(std::max(1u, std::thread::hardware_concurrency()), 8);
    n = std::min<unsigned>(n, static_cast<unsigned>((misses.size() + 1) / 2));
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < n; ++t) threads.emplace_back(work);
    work();
    for (auto& t : threads) t.join();
    // Runs after every join, because store() changes the shared maps and uses the renderer, which
    // belongs to one thread.
    for (size_t i = 0; i < misses.size(); ++i) store(misses[i].key, misses[i].image, misses[i].w, misses[i].h, surfaces[i]);
    return true;
}

}  // namespace dk::sdl
