// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws a frame's draw list into an SDL renderer: pictures from the image cache at their raster
// size, text through the text cache, fills and clips. What to draw was decided by whoever built
// the list; this only turns commands into pixels.
//
// Without a GPU every pixel costs main-thread time, and most of a frame is what the last one
// already drew. When the output keeps its pixels between frames (an offscreen surface, a
// window's software framebuffer), only the regions where this frame's commands differ from the
// last frame's are drawn again, each from the frame's first command up, clipped to the region:
// the pixels come out the same as a whole redraw.
//
// A software renderer turns a picture whole for every copy of it, whatever the clip. There
// the drawer turns it itself, the renderer's way (turned_picture.h), over only the pixels the
// frame redraws, and copies the result 1:1.

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/draw_list.h"
#include "platform/frame_damage.h"
#include "platform/math.h"
#include "platform/sdl/image_cache.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/tinted_blend.h"
#include "platform/sdl/turned_picture.h"

namespace dk::sdl {

class SceneDrawer {
public:
    /// `keepsPixels`: the renderer's output still holds the last frame when the next is drawn,
    /// so unchanged regions may be left as they are.
    SceneDrawer(SDL_Renderer* renderer, const std::string& assetsDir, bool keepsPixels = false);
    ~SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    /// Draws every command of `list` into the renderer's output (list.outW x list.outH pixels).
    void draw(const DrawList& list);
    /// The output no longer shows the last frame (resized, shown again, drawn over): the next
    /// frame is drawn whole.
    void forgetFrame() { m_haveFrame = false; }
    /// The surface the software renderer draws into (nullptr: none known). Texts are then
    /// blended straight into it, where that gives the renderer's own pixels (tinted_blend.h).
    void setTarget(SDL_Surface* target) { m_target = target; }
    /// What the last draw() changed: everything (true), or only `changedRegions()` (none when
    /// the frame was the same). A window shows just those to save sending the rest again.
    bool drewWhole() const { return m_drewWhole; }
    const std::vector<PixelRect>& changedRegions() const { return m_damage.rects; }

    ImageCache& images() { return m_images; }
    TextCache& texts() { return m_texts; }
    SDL_Renderer* renderer() const { return m_renderer; }

private:
    /// A command ready to draw: its texture looked up and its place worked out.
    struct Ready {
        SDL_Texture* texture = nullptr;
        SDL_FRect dst{};
        int flip = SDL_FLIP_NONE;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        int turn = -1;  ///< index into m_turns when the drawer turns it itself
        const SDL_Surface* textPixels = nullptr;
        /// Drawn through its bounds, which are less than its texture's box (a text's ink, a
        /// band of a turned picture); anything else is drawn through its clip.
        bool clipToBounds = false;
    };
    /// A picture the drawer turns itself this frame, into a texture of its own.
    struct Turn {
        TurnPlan plan;
        const SDL_Surface* source = nullptr;
        const std::vector<RowSpan>* showing = nullptr;
        SDL_Texture* texture = nullptr;  ///< m_turnTextures' one for it, ready to be written
        void* pixels = nullptr;          ///< while locked
        int pitch = 0;
    };

    void prepare(const DrawList& list);
    void prepareImage(const DrawCmd& c, const std::string& image, const PixelRect& clip);
    void prepareText(const DrawCmd& c, const std::string& text, const PixelRect& clip);
    void prepareFill(const DrawCmd& c, const PixelRect& clip);
    void add(const DrawCmd& c, uint32_t str, const PixelRect& clip, const Ready& ready, const PixelRect& box, bool cropSafe);
    PixelRect clipOf(const DrawCmd& c) const;

    bool planOwnTurn(const DrawCmd& c, Ready& r, const PixelRect& clip);
    void splitTurns();
    void turnPictures(bool partial);

    void drawAll();
    void drawRegion(const PixelRect& region);
    void drawItem(size_t i);
    void setClip(const PixelRect& r);
    bool blendsOwn(Tint tint);

    SDL_Renderer* m_renderer;
    ImageCache m_images;
    TextCache m_texts;
    bool m_keepsPixels;
    bool m_software = false;  ///< turned pictures are turned here
    bool m_haveFrame = false;
    SDL_Surface* m_target = nullptr;
    PixelRect m_clip;  ///< the clip set last
    /// Tints checked against the renderer's blend for the target's layout, and the answer.
    struct BlendCheck {
        Uint32 format;
        Tint tint;
        bool same;
    };
    std::vector<BlendCheck> m_blendChecks;
    bool m_drewWhole = true;
    int m_lastW = 0, m_lastH = 0;
    StringTable m_ids;  ///< the lists' strings, as ids that mean the same in every frame
    std::vector<DrawnItem> m_items, m_lastItems;
    std::vector<Ready> m_ready;  ///< beside m_items
    Damage m_damage;
    std::vector<Turn> m_turns;
    std::vector<SDL_Texture*> m_turnTextures;  ///< beside m_turns; kept, grown when too small
    std::vector<PixelRect> m_bands;
    std::vector<DrawnItem> m_spareItems;  ///< scratch for splitting turned pictures into bands
    std::vector<Ready> m_spareReady;
};

/// 0..255 from a colour component, clamped.
// Clamped first, so the value is never negative and adding a half rounds it; lround would work
// in double and could change a byte of today's pictures.
// NOLINTNEXTLINE(bugprone-incorrect-roundings)
inline Uint8 toByte(float v) { return static_cast<Uint8>(clamp01(v) * 255.0f + 0.5f); }

}  // namespace dk::sdl
