// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SVG sprites rasterised once per on-screen pixel size and kept as textures.

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/frame_damage.h"
#include "platform/sdl/turned_picture.h"

namespace dk::sdl {

class ImageCache {
public:
    ImageCache(SDL_Renderer* renderer, std::string spritesDir);
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    /// Texture of `image` (a path under the sprites folder) rasterised at w x h pixels, or
    /// nullptr when the file is missing or unreadable (said once on stderr).
    SDL_Texture* get(const std::string& image, int w, int h);
    /// Marks the start of a frame; textures unused for a while are dropped now and then.
    void beginFrame();
    /// Whether every pixel of a texture from get() is fully opaque (it can then be copied
    /// without blending, which matters for full-window backgrounds in software).
    bool opaque(SDL_Texture* texture) const { return m_opaque.count(texture) > 0; }
    /// A rectangle of a texture's pixels (in its own coordinates) that are all fully opaque:
    /// the solid middle of a panel, say; empty when there is none.
    PixelRect solid(SDL_Texture* texture) const {
        auto it = m_solid.find(texture);
        return it == m_solid.end() ? PixelRect{} : it->second;
    }
    /// The pixels of a texture from get(), as the texture holds them (32 bits, the texture's
    /// layout), for drawing it in ways the renderer cannot be asked for; rasterised again on
    /// first use and kept while the texture is. nullptr when it cannot be had.
    const SDL_Surface* pixels(SDL_Texture* texture);
    /// Where those pixels show, row by row (after pixels() gave them; nullptr before).
    const std::vector<RowSpan>* showing(SDL_Texture* texture) const {
        auto it = m_origins.find(texture);
        return it == m_origins.end() || !it->second.pixels ? nullptr : &it->second.spans;
    }
    void clear();
    /// While on, get() returns nullptr for pictures not rasterised yet and notes them;
    /// rasteriseMisses() then makes them all at once, in parallel. Returns whether any were made.
    void collectMisses(bool on);
    bool rasteriseMisses();
    size_t size() const { return m_textures.size(); }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
    };
    const std::string* source(const std::string& image);
    SDL_Texture* store(const std::string& key, const std::string& image, int w, int h, SDL_Surface* surface);
    void drop(SDL_Texture* texture);
    struct Miss {
        std::string key, image;
        int w, h;
    };

    SDL_Renderer* m_renderer;
    std::string m_dir;
    std::unordered_map<std::string, std::optional<std::string>> m_files;  ///< SVG text, nullopt = missing
    std::unordered_map<std::string, Entry> m_textures;
    std::unordered_set<std::string> m_warned;
    std::unordered_set<SDL_Texture*> m_opaque;
    struct Origin {
        std::string image;
        int w = 0, h = 0;
        SDL_Surface* pixels = nullptr;
        std::vector<RowSpan> spans;
    };
    std::unordered_map<SDL_Texture*, Origin> m_origins;
    std::unordered_map<SDL_Texture*, PixelRect> m_solid;
    uint64_t m_frame = 0;
    bool m_collecting = false;
    std::vector<Miss> m_misses;
    std::unordered_set<std::string> m_missKeys;
};

/// SVG text rasterised at w x h pixels; nullptr when it cannot be. The caller frees the surface.
SDL_Surface* rasteriseSvg(const std::string& svg, int w, int h);

}  // namespace dk::sdl
