// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/desktop_window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/input.h"
#include "platform/safe_file.h"
#include "platform/sdl/image_cache.h"
#include "platform/sdl/scene_drawer.h"

namespace dk::sdl {

int gameKeyCode(int k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return keys::Back;
        case SDLK_UP:
            return keys::Up;
        case SDLK_DOWN:
            return keys::Down;
        case SDLK_RIGHT:
            return keys::Right;
        case SDLK_LEFT:
            return keys::Left;
        default:
            return k;
    }
}

WindowSize fitWindow(WindowSize want, int areaW, int areaH, WindowFrame frame) {
    int roomW = areaW - frame.left - frame.right, roomH = areaH - frame.top - frame.bottom;
    if (want.w <= 0 || want.h <= 0 || roomW <= 0 || roomH <= 0) return want;  // nothing known
    if (want.w <= roomW && want.h <= roomH) return want;
    // The same shape, by whichever side is short of room.
    double scale = std::min(static_cast<double>(roomW) / want.w, static_cast<double>(roomH) / want.h);
    return {static_cast<int>(want.w * scale), static_cast<int>(want.h * scale)};
}

namespace {
/// The screen's usable area (less its panels and docks), or all of it where SDL cannot say.
bool usableArea(SDL_Window* window, SDL_Rect& area) {
    int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    if (display < 0) display = 0;
    return SDL_GetDisplayUsableBounds(display, &area) == 0 || SDL_GetDisplayBounds(display, &area) == 0;
}

/// Shrinks a windowed window whose frame reaches past the usable area, and puts it in the
/// middle of that area. The frame is known only once the window is shown.
void fitToScreen(SDL_Window* window) {
    SDL_Rect area{};
    if (!usableArea(window, area)) return;
    WindowFrame f;
    if (SDL_GetWindowBordersSize(window, &f.top, &f.left, &f.bottom, &f.right) != 0) f = {};
    WindowSize now;
    SDL_GetWindowSize(window, &now.w, &now.h);
    WindowSize fit = fitWindow(now, area.w, area.h, f);
    int x = 0, y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    bool outside =
        x - f.left < area.x || y - f.top < area.y || x + now.w + f.right > area.x + area.w || y + now.h + f.bottom > area.y + area.h;
    if (fit == now && !outside) return;
    if (!(fit == now)) SDL_SetWindowSize(window, fit.w, fit.h);
    int left = area.x + f.left + (area.w - f.left - f.right - fit.w) / 2;
    int top = area.y + f.top + (area.h - f.top - f.bottom - fit.h) / 2;
    SDL_SetWindowPosition(window, left, top);
}
}  // namespace

struct DesktopWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SceneDrawer> drawer;
    bool showChangesOnly = false;  ///< software drawing: only the changed regions go to the screen
    bool software = false;
    std::vector<SDL_Rect> shown;
    bool fullscreen = false;
    bool minimized = false;
    bool mouseHeld = false;
    SDL_FingerID finger = 0;
    bool fingerDown = false;
    int cursorShown = -1;

    Vec2 toPixels(float x, float y) const {
        int ww = 1, wh = 1, pw = 1, ph = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetRendererOutputSize(renderer, &pw, &ph);
        return {x * static_cast<float>(pw) / static_cast<float>(ww ? ww : 1), y * static_cast<float>(ph) / static_cast<float>(wh ? wh : 1)};
    }
    Vec2 fingerToPixels(float nx, float ny) const {
        int pw = 1, ph = 1;
        SDL_GetRendererOutputSize(renderer, &pw, &ph);
        return {nx * static_cast<float>(pw), ny * static_cast<float>(ph)};
    }

    void translate(const SDL_Event& e, std::vector<WindowEvent>& out) {
        switch (e.type) {
            case SDL_QUIT:
                out.push_back({WindowEvent::Quit});
                break;
            case SDL_WINDOWEVENT:
                // The window's pixels may be gone or stale after any of these: draw the next frame whole.
                if (drawer && (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                               e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED))
                    drawer->forgetFrame();
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) {
                    if (!minimized) out.push_back({WindowEvent::Minimized});
                    minimized = true;
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                           e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
                    if (minimized) out.push_back({WindowEvent::Restored});
                    minimized = false;
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // A press cannot be finished in another window: end it here.
                    if (mouseHeld || fingerDown) out.push_back({WindowEvent::PointerUp, {-1, -1}});
                    mouseHeld = fingerDown = false;
                }
                break;
            case SDL_KEYDOWN: {
                if (e.key.repeat) break;
                SDL_Keycode k = e.key.keysym.sym;
                bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
                if (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER))) {
                    out.push_back({WindowEvent::ToggleFullscreen});
                    break;
                }
                out.push_back({WindowEvent::Key, {}, gameKeyCode(k), (e.key.keysym.mod & KMOD_CTRL) != 0, alt});
                break;
            }
            case SDL_KEYUP: {
                // A modifier's own key-up still carries its bit: it is let go all the same.
                SDL_Keycode k = e.key.keysym.sym;
                bool ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0 && k != SDLK_LCTRL && k != SDLK_RCTRL;
                bool alt = (e.key.keysym.mod & KMOD_ALT) != 0 && k != SDLK_LALT && k != SDLK_RALT;
                out.push_back({WindowEvent::KeyUp, {}, gameKeyCode(k), ctrl, alt});
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown) break;
                mouseHeld = true;
                out.push_back({WindowEvent::PointerDown, toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseHeld) break;
                mouseHeld = false;
                out.push_back({WindowEvent::PointerUp, toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || fingerDown) break;
                out.push_back({WindowEvent::PointerMove, toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
                break;
            case SDL_FINGERDOWN:
                if (fingerDown || mouseHeld) break;  // only the first finger drives the pointer
                fingerDown = true;
                finger = e.tfinger.fingerId;
                out.push_back({WindowEvent::PointerDown, fingerToPixels(e.tfinger.x, e.tfinger.y)});
                break;
            case SDL_FINGERMOTION:
                if (fingerDown && e.tfinger.fingerId == finger)
                    out.push_back({WindowEvent::PointerMove, fingerToPixels(e.tfinger.x, e.tfinger.y)});
                break;
            case SDL_FINGERUP:
                if (fingerDown && e.tfinger.fingerId == finger) {
                    fingerDown = false;
                    out.push_back({WindowEvent::PointerUp, fingerToPixels(e.tfinger.x, e.tfinger.y)});
                }
                break;
            default:
                break;
        }
    }
};

DesktopWindow::DesktopWindow() : m(std::make_unique<Impl>()) {}

DesktopWindow::~DesktopWindow() {
    m->drawer.reset();
    if (m->renderer) SDL_DestroyRenderer(m->renderer);
    if (m->window) SDL_DestroyWindow(m->window);
    if (m->window) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Last one out (sound closes first) shuts SDL down, so the desktop bus and the like are let go.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool DesktopWindow::open(const WindowOptions& o, std::string* error) {
    // Touch drives the pointer through its own events; no mouse copies of it, and no touch
    // copies of the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, o.title.c_str());
    if (o.keepShown) SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (!o.appId.empty()) {
        setenv("SDL_VIDEO_X11_WMCLASS", o.appId.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", o.appId.c_str(), 0);
    }
    // Software drawing goes straight into the window's own framebuffer (shared memory on X11)
    // rather than through a GL texture uploaded whole every frame, which on a machine without a
    // GPU is itself drawn in software. Only a software renderer uses it; the environment may
    // still ask otherwise.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    // With no display SDL falls back on a driver that shows nothing, and the game would run
    // where no one sees it, saying nothing, until killed. Only a driver asked for by name
    // (SDL_VIDEODRIVER=offscreen, for tests) may be one of those.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    bool showsNothing = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (showsNothing && !(asked && *asked)) {
        if (error) *error = "cannot open a window (no display); use --headless for runs without one";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A first guess from the usable area alone; the frame is measured once the window shows.
    WindowSize size{o.width, o.height};
    if (SDL_Rect area{}; usableArea(nullptr, area)) size = fitWindow(size, area.w, area.h, {});
    m->window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h, flags);
    if (!m->window) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    m->fullscreen = o.fullscreen;
    SDL_SetWindowMinimumSize(m->window, 480, 270);
    if (!o.fullscreen) fitToScreen(m->window);
    m->renderer = SDL_CreateRenderer(m->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!m->renderer) m->renderer = SDL_CreateRenderer(m->window, -1, SDL_RENDERER_SOFTWARE);
    if (!m->renderer) {
        if (error) *error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    if (!o.iconSvg.empty()) {
        std::string svg;
        readWholeFile(o.iconSvg, svg, nullptr);
        if (SDL_Surface* icon = svg.empty() ? nullptr : rasteriseSvg(svg, 128, 128)) {
            SDL_SetWindowIcon(m->window, icon);
            SDL_FreeSurface(icon);
        }
    }
    // The software renderer draws into the window's own framebuffer, which holds the last frame
    // when the next is drawn: only what changed is drawn again. A GPU's back buffer holds nothing.
    SDL_RendererInfo info{};
    bool software = SDL_GetRendererInfo(m->renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    m->drawer = std::make_unique<SceneDrawer>(m->renderer, o.assetsDir, software && !o.drawWhole);
    m->showChangesOnly = software && !o.drawWhole;
    m->software = software;
    return true;
}

void DesktopWindow::poll(std::vector<WindowEvent>& out, int waitMs) {
    SDL_Event e;
    if (waitMs > 0 && SDL_WaitEventTimeout(&e, waitMs)) m->translate(e, out);
    while (SDL_PollEvent(&e)) m->translate(e, out);
}

int DesktopWindow::pixelWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m->renderer, &w, &h);
    return w;
}

int DesktopWindow::pixelHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m->renderer, &w, &h);
    return h;
}

bool DesktopWindow::draw(const DrawList& frame, const std::string& screenshot, std::string* error) {
    int w = pixelWidth(), h = pixelHeight();
    if (w <= 0 || h <= 0) return true;
    // The software renderer draws into the window's surface, remade when the window resizes.
    if (m->showChangesOnly || m->software) m->drawer->setTarget(SDL_GetWindowSurface(m->window));
    m->drawer->draw(frame);
    bool ok = true;
    if (!screenshot.empty()) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ok = s && SDL_RenderReadPixels(m->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0 &&
             IMG_SavePNG(s, screenshot.c_str()) == 0;
        if (!ok && error) *error = "cannot write " + screenshot + ": " + SDL_GetError();
        if (s) SDL_FreeSurface(s);
    }
    present();
    return ok;
}

void DesktopWindow::present() {
    // The software renderer's present sends the whole window surface to the screen every frame
    // (a few milliseconds at 1280x720); when the drawer redrew only some regions, sending just
    // those shows the same picture.
    if (!m->showChangesOnly || m->drawer->drewWhole()) {
        SDL_RenderPresent(m->renderer);
        return;
    }
    SDL_RenderFlush(m->renderer);
    m->shown.clear();
    for (const PixelRect& r : m->drawer->changedRegions()) m->shown.push_back({r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
    if (!m->shown.empty()) SDL_UpdateWindowSurfaceRects(m->window, m->shown.data(), static_cast<int>(m->shown.size()));
}

void DesktopWindow::setFullscreen(bool on) {
    if (on == m->fullscreen) return;
    if (SDL_SetWindowFullscreen(m->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) m->fullscreen = on;
}

bool DesktopWindow::fullscreen() const { return m->fullscreen; }

void DesktopWindow::restore() {
    SDL_RestoreWindow(m->window);
    SDL_RaiseWindow(m->window);
    // Some window managers drop the fullscreen state of a window they minimised.
    if (m->fullscreen) SDL_SetWindowFullscreen(m->window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void DesktopWindow::setCursorVisible(bool on) {
    if (m->cursorShown == static_cast<int>(on)) return;
    m->cursorShown = on;
    SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE);
}

bool DesktopWindow::minimized() const { return m->minimized; }

double DesktopWindow::now() {
    static const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / freq;
}

void DesktopWindow::sleepFor(double seconds) {
    if (seconds <= 0) return;
    SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

}  // namespace dk::sdl
