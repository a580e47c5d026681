// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window front end as the program reaches it: a module of its own (drink-kitchen-window.so,
// everything SDL), loaded only when a window opens or a picture is drawn. A headless run never
// loads SDL and its libraries, so it starts in a few milliseconds.

#include <string>

#include "app/run_loops.h"

namespace dk {

/// What the module hands the program: plain functions, so nothing of SDL crosses over.
struct WindowFront {
    int (*runDesktop)(GameHost& host, const Options& options, RunControl& control, DesktopParts& parts);
    bool (*writeScreenshot)(Engine& engine, const std::string& assetsDir, const std::string& pngPath, std::string* error);
    double (*now)();  ///< seconds of real time, SDL's clock (the window loop's own)
};

/// The module's one exported name, a function returning its WindowFront.
inline constexpr const char* kWindowFrontSymbol = "dk_window_front";
/// The module's file name, beside the program in a build, in its library folder once installed.
inline constexpr const char* kWindowModuleFile = "drink-kitchen-window.so";

}  // namespace dk

extern "C" const dk::WindowFront* dk_window_front();
