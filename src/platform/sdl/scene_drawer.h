#pragma once
// Draws a frame's draw list into an SDL renderer: pictures from the image cache at their raster
// size, text through the text cache, fills and clips. What to draw was decided by whoever built
// the list; this only turns commands into pixels.

#include <SDL.h>

#include <string>

#include "platform/draw_list.h"
#include "platform/math.h"
#include "platform/sdl/image_cache.h"
#include "platform/sdl/text_cache.h"

namespace dk::sdl {

class SceneDrawer {
public:
    SceneDrawer(SDL_Renderer* renderer, const std::string& assetsDir);

    /// Draws every command of `list` into the renderer's output (list.outW x list.outH pixels).
    void draw(const DrawList& list);

    ImageCache& images() { return m_images; }
    TextCache& texts() { return m_texts; }
    SDL_Renderer* renderer() const { return m_renderer; }

private:
    void execute(const DrawList& list);
    void drawImage(const DrawCmd& c, const std::string& image);
    void drawText(const DrawCmd& c, const std::string& text);
    void fill(const DrawCmd& c);
    void clip(const DrawCmd& c);

    SDL_Renderer* m_renderer;
    ImageCache m_images;
    TextCache m_texts;
    int m_lastW = 0, m_lastH = 0;
};

/// 0..255 from a colour component, clamped.
inline Uint8 toByte(float v) { return static_cast<Uint8>(clamp01(v) * 255.0f + 0.5f); }

}  // namespace dk::sdl
