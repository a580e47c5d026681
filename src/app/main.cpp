// SPDX-License-Identifier: GPL-3.0-or-later
// drink-kitchen: the game in a window, or headless for scripts, screenshots and tests. The
// program itself has no SDL: the window front end is a module loaded when a window opens or a
// screenshot is drawn (app/window_front.h), so headless runs start without SDL's libraries.
#include <unistd.h>

#include <sys/stat.h>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/window_loader.h"

#ifndef DK_WINDOW_MODULE_FOLDER
#define DK_WINDOW_MODULE_FOLDER ""
#endif

namespace {

std::string exePath(const char* argv0) {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) return std::string(buf, static_cast<size_t>(n));
    return argv0;
}

bool isFile(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string findIcon(const std::string& exe) {
    std::string dir = exe.substr(0, exe.rfind('/'));
    for (std::string p : {
             dir + "/../share/icons/hicolor/scalable/apps/com.pebblecup_games.drink_kitchen.svg",
#ifdef DK_SOURCE_DIR
             std::string(DK_SOURCE_DIR "/packaging/drink-kitchen.svg"),
#endif
         })
        if (isFile(p)) return p;
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    dk::FrontEnd front;
    front.exePath = exePath(argv[0]);
    dk::WindowLoader module(front.exePath, DK_WINDOW_MODULE_FOLDER);
    front.screenshots = [&module](dk::Engine& engine, const std::string& assets, const std::string& png, std::string* error) {
        const dk::WindowFront* w = module.get(error);
        return w && w->writeScreenshot(engine, assets, png, error);
    };
    // Asked only for a run in a window, just before it opens: the module is needed then anyway.
    front.clock = [&module] {
        const dk::WindowFront* w = module.get(nullptr);
        return w ? w->now() : 0.0;
    };
    front.window = [&module, exe = front.exePath](dk::GameHost& host, const dk::Options& o, dk::RunControl& control,
                                                  dk::DesktopParts& parts) {
        std::string error;
        const dk::WindowFront* w = module.get(&error);
        if (!w) {
            std::fprintf(stderr, "drink-kitchen: %s\n", error.c_str());
            return 1;
        }
        parts.iconSvg = findIcon(exe);
        return w->runDesktop(host, o, control, parts);
    };
    return dk::runProgram(std::vector<std::string>(argv + 1, argv + argc), front);
}
