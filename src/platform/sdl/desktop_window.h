// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's window: SDL video, a renderer drawing the engine and the overlay, and the raw
// input of mouse, touch and keyboard turned into the game's terms. No SDL types here.

#include <memory>
#include <string>
#include <vector>

#include "platform/draw_list.h"
#include "platform/math.h"

namespace dk::sdl {

struct WindowEvent {
    enum Kind {
        PointerDown,  ///< left button or the first finger
        PointerMove,
        PointerUp,
        Key,               ///< a key went down; `key` is the game's code (keys::Back for Escape)
        KeyUp,             ///< a key came up
        Quit,              ///< the window manager asks to close (its close button, Alt+F4)
        ToggleFullscreen,  ///< F11 or Alt+Enter
        Minimized,
        Restored,
    } kind;
    Vec2 pos{};  ///< output pixels, y down (what the camera's viewport is in)
    int key = 0;
    bool ctrl = false, alt = false;  ///< Key, KeyUp: held, as they are after this key moved
};

struct WindowOptions {
    std::string title = "Drink Kitchen";
    std::string assetsDir;
    std::string iconSvg;  ///< "" = no icon
    /// The window's class (X11) and app id (Wayland), which desktops match with the menu entry
    /// of the same name; a class set in SDL's environment variables wins.
    std::string appId = "com.pebblecup_games.drink_kitchen";
    bool fullscreen = false;
    /// A kiosk's window: not minimised when it loses the focus (SDL's default for fullscreen).
    bool keepShown = false;
    /// The first window's size, made smaller (same shape) where the screen's usable area,
    /// without panels and the title bar, is smaller.
    int width = 1280, height = 720;
    /// Draw every frame whole even where the window keeps its pixels (to measure what that saves).
    bool drawWhole = false;
};

/// A window's size in screen points.
struct WindowSize {
    int w = 0, h = 0;
    bool operator==(const WindowSize&) const = default;
};
/// A window's frame as the window manager draws it round the game's pixels.
struct WindowFrame {
    int top = 0, left = 0, bottom = 0, right = 0;
};
/// The largest size of the shape of `want` (never larger) whose frame fits inside an area of
/// areaW x areaH (the screen less its panels): a window whose title bar pushes it past the
/// screen's edge hides the bottom of the game, where the banner is.
WindowSize fitWindow(WindowSize want, int areaW, int areaH, WindowFrame frame);

/// The game's key code for an SDL keycode: Escape and the Android back key are the back key,
/// arrows are 273..276, anything else keeps its own code.
int gameKeyCode(int sdlKeycode);

class DesktopWindow {
public:
    DesktopWindow();
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    bool open(const WindowOptions& options, std::string* error);
    /// Appends what happened since the last call, waiting up to `waitMs` for the first event.
    void poll(std::vector<WindowEvent>& out, int waitMs = 0);
    /// The drawing area in pixels (larger than the window's size in points on high-DPI screens).
    int pixelWidth() const;
    int pixelHeight() const;
    /// Draws a frame's list (built for pixelWidth() x pixelHeight()); with `screenshot` set also
    /// saves the frame as PNG.
    bool draw(const DrawList& frame, const std::string& screenshot = "", std::string* error = nullptr);
    void setFullscreen(bool on);
    bool fullscreen() const;
    /// Undoes a minimise and raises the window (a window manager may refuse).
    void restore();
    void setCursorVisible(bool on);
    bool minimized() const;

    /// Monotonic seconds.
    static double now();
    static void sleepFor(double seconds);

private:
    void present();
    struct Impl;
    std::unique_ptr<Impl> m;
};

}  // namespace dk::sdl
