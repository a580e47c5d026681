// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/offscreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "platform/scene_draw_list.h"
#include "platform/sdl/scene_drawer.h"

namespace dk::sdl {

namespace {

// One surface, the software renderer drawing into it and the drawer using that renderer. Each is
// made only if the one before it was, so a failure at any step leaves m_drawer null and ok()
// false; call the drawing methods only when ok() is true.
class Offscreen {
public:
    Offscreen(const std::string& assetsDir, int w, int h) : m_assets(assetsDir), m_w(w), m_h(h) {
        // ARGB8888: the format SDL's software blitters are fastest at.
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (m_surface) m_renderer = SDL_CreateSoftwareRenderer(m_surface);
        // The surface keeps its pixels between frames: only what changed is drawn again.
        if (m_renderer) m_drawer = std::make_unique<SceneDrawer>(m_renderer, assetsDir, true);
        if (m_drawer) m_drawer->setTarget(m_surface);
    }
    ~Offscreen() {
        // Undone in reverse: the drawer's textures belong to the renderer, and the renderer draws
        // into the surface. Left to the member's own destructor, the drawer would go last.
        m_drawer.reset();
        if (m_renderer) SDL_DestroyRenderer(m_renderer);
        if (m_surface) SDL_FreeSurface(m_surface);
    }
    bool ok() const { return m_drawer != nullptr; }
    void forgetFrame() { m_drawer->forgetFrame(); }
    bool matches(const std::string& assets, int w, int h) const { return assets == m_assets && w == m_w && h == m_h; }
    SDL_Surface* draw(const DrawList& list) {
        m_drawer->draw(list);
        // The renderer may queue its commands; presenting carries them out, so the surface holds
        // the finished frame before anyone reads it.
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

// Holds at most one context, made on first use. It is returned by reference so that callers can
// replace or drop it.
std::unique_ptr<Offscreen>& context() {
    static std::unique_ptr<Offscreen> c;
    return c;
}

// The surface returned stays owned by the context: callers must not free it, and the next frame
// draws over it. Shots at 1280x720 share one context; a single one at 1920x1080 replaces it, and
// going back builds it anew.
SDL_Surface* drawFrame(const DrawList& list, const std::string& assetsDir, std::string* error) {
    int width = list.outW, height = list.outH;
    // Checked before the context is touched, so a bad size leaves the kept one in place. 8192
    // itself is accepted.
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        if (error) *error = "bad screenshot size";
        return nullptr;
    }
    auto& c = context();
    if (!c || !c->matches(assetsDir, width, height)) {
        // Freed first, so that two sets of surfaces and textures are not held at once.
        c.reset();
        c = std::make_unique<Offscreen>(assetsDir, width, height);
    }
    if (!c->ok()) {
        if (error) *error = std::string("cannot draw offscreen: ") + SDL_GetError();
        // A failed context is not kept, so the next call tries again from the start.
        c.reset();
        return nullptr;
    }
    return c->draw(list);
}

/// The engine's frame as a list; kept, so its strings are interned once for a run of shots.
const DrawList& sceneList(Engine& engine, int width, int height) {
    // Shared by all calls: the reference shows one frame only until the next call refills it.
    static DrawList list;
    buildSceneDrawList(engine, width, height, list);
    return list;
}

}  // namespace

bool renderPng(const DrawList& list, const std::string& assetsDir, const std::string& pngPath, std::string* error) {
    SDL_Surface* s = drawFrame(list, assetsDir, error);
    if (!s) return false;
    if (IMG_SavePNG(s, pngPath.c_str()) != 0) {
        if (error) *error = "cannot write " + pngPath + ": " + IMG_GetError();
        return false;
    }
    return true;
}

bool drawOffscreen(const DrawList& list, const std::string& assetsDir, std::string* error) {
    return drawFrame(list, assetsDir, error) != nullptr;
}

bool renderPixels(const DrawList& list, const std::string& assetsDir, std::string& rgba, std::string* error) {
    SDL_Surface* s = drawFrame(list, assetsDir, error);
    if (!s) return false;
    int width = list.outW, height = list.outH;
    // Tightly packed rows: 640x360 takes 921600 bytes. The surface's own rows may be padded, so
    // its pitch is passed separately below.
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

void forgetOffscreenFrame() {
    // Without a context there is nothing to forget, as a new one draws its first frame whole
    // anyway.
    if (auto& c = context(); c && c->ok()) c->forgetFrame();
}

bool renderPng(Engine& engine, const std::string& assetsDir, int width, int height, const std::string& pngPath, std::string* error) {
    return renderPng(sceneList(engine, width, height), assetsDir, pngPath, error);
}

bool renderPixels(Engine& engine, const std::string& assetsDir, int width, int height, std::string& rgba, std::string* error) {
    return renderPixels(sceneList(engine, width, height), assetsDir, rgba, error);
}

bool drawOffscreen(Engine& engine, const std::string& assetsDir, int width, int height, std::string* error) {
    return drawOffscreen(sceneList(engine, width, height), assetsDir, error);
}

}  // namespace dk::sdl
