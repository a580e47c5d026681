// SPDX-License-Identifier: GPL-3.0-or-later
// The entry of the window module: the SDL front end's three doors for the program.
#include "app/screenshot.h"
#include "app/window_front.h"
#include "platform/sdl/desktop_window.h"

extern "C" const dk::WindowFront* dk_window_front() {
    static constexpr dk::WindowFront kFront{&dk::runDesktop, &dk::writeScreenshot, &dk::sdl::DesktopWindow::now};
    return &kFront;
}
