#pragma once
// Draws what the engine holds (background, sprites, particles, UI) into an SDL renderer: the
// letterboxed 16:9 view of the camera, fitted into the renderer's output.

#include <SDL.h>

#include <string>

#include "platform/camera.h"
#include "platform/math.h"
#include "platform/sdl/image_cache.h"
#include "platform/sdl/text_cache.h"

namespace dk {
class Engine;
class SceneObject;
}

namespace dk::sdl {

class SceneDrawer {
public:
    SceneDrawer(SDL_Renderer* renderer, const std::string& assetsDir);

    /// Draws the whole frame (letterbox bars included) into an output of outW x outH pixels.
    void draw(Engine& engine, int outW, int outH);

    /// Where the 16:9 game area lies in an output of that size.
    static Viewport viewportFor(int outW, int outH);

    /// An SVG stretched over a rectangle of output pixels, tinted (alpha clamped).
    void drawImage(const std::string& image, const SDL_FRect& rect, Color tint, double angle = 0);
    /// Text centred on a point of the output, `px` tall, wrapped to `wrapWidth` (0 = no wrap).
    void drawText(const std::string& text, float cx, float cy, int px, bool bold, Color color, int wrapWidth = 0);
    void fillRect(const SDL_FRect& rect, Color color);

    ImageCache& images() { return m_images; }
    TextCache& texts() { return m_texts; }
    SDL_Renderer* renderer() const { return m_renderer; }

private:
    struct Item;
    void drawFrame(Engine& engine, int outW, int outH);
    void drawSprite(const Camera& cam, const Item& item, bool lifted, bool shadow);
    void drawParticles(const Camera& cam, const Item& item);
    void drawUI(const Camera& cam, SceneObject& o);
    void setBlend(SDL_Texture* t, float alpha);

    SDL_Renderer* m_renderer;
    ImageCache m_images;
    TextCache m_texts;
    int m_lastW = 0, m_lastH = 0;
};

/// 0..255 from a colour component, clamped.
inline Uint8 toByte(float v) { return static_cast<Uint8>(clamp01(v) * 255.0f + 0.5f); }

}  // namespace dk::sdl
