#include "platform/sdl/offscreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "platform/sdl/overlay_drawer.h"
#include "platform/sdl/scene_drawer.h"

namespace dk::sdl {

namespace {

class Offscreen {
public:
    Offscreen(const std::string& assetsDir, int w, int h) : m_assets(assetsDir), m_w(w), m_h(h) {
        // ARGB8888: the format SDL's software blitters are fastest at.
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (m_surface) m_renderer = SDL_CreateSoftwareRenderer(m_surface);
        if (m_renderer) m_drawer = std::make_unique<SceneDrawer>(m_renderer, assetsDir);
    }
    ~Offscreen() {
        m_drawer.reset();
        if (m_renderer) SDL_DestroyRenderer(m_renderer);
        if (m_surface) SDL_FreeSurface(m_surface);
    }
    bool ok() const { return m_drawer != nullptr; }
    bool matches(const std::string& assets, int w, int h) const { return assets == m_assets && w == m_w && h == m_h; }
    SDL_Surface* draw(Engine& engine, const OverlayState* overlay) {
        m_drawer->draw(engine, m_w, m_h);
        if (overlay) drawOverlay(*m_drawer, *overlay, m_w, m_h);
        SDL_RenderPresent(m_renderer);
        return m_surface;
    }

private:
    std::string m_assets;
    int m_w, m_h;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<SceneDrawer> m_drawer;
};

std::unique_ptr<Offscreen>& context() {
    static std::unique_ptr<Offscreen> c;
    return c;
}

SDL_Surface* drawFrame(Engine& engine, const std::string& assetsDir, int width, int height, std::string* error,
                       const OverlayState* overlay) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        if (error) *error = "bad screenshot size";
        return nullptr;
    }
    auto& c = context();
    if (!c || !c->matches(assetsDir, width, height)) {
        c.reset();
        c = std::make_unique<Offscreen>(assetsDir, width, height);
    }
    if (!c->ok()) {
        if (error) *error = std::string("cannot draw offscreen: ") + SDL_GetError();
        c.reset();
        return nullptr;
    }
    return c->draw(engine, overlay);
}

}  // namespace

bool renderPng(Engine& engine, const std::string& assetsDir, int width, int height, const std::string& pngPath, std::string* error,
               const OverlayState* overlay) {
    SDL_Surface* s = drawFrame(engine, assetsDir, width, height, error, overlay);
    if (!s) return false;
    if (IMG_SavePNG(s, pngPath.c_str()) != 0) {
        if (error) *error = "cannot write " + pngPath + ": " + IMG_GetError();
        return false;
    }
    return true;
}

bool drawOffscreen(Engine& engine, const std::string& assetsDir, int width, int height, std::string* error) {
    return drawFrame(engine, assetsDir, width, height, error, nullptr) != nullptr;
}

bool renderPixels(Engine& engine, const std::string& assetsDir, int width, int height, std::string& rgba, std::string* error,
                  const OverlayState* overlay) {
    SDL_Surface* s = drawFrame(engine, assetsDir, width, height, error, overlay);
    if (!s) return false;
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    SDL_LockSurface(s);
    int rc = SDL_ConvertPixels(width, height, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4);
    SDL_UnlockSurface(s);
    if (rc != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace dk::sdl
