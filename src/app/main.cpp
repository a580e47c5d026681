// SPDX-License-Identifier: GPL-3.0-or-later
// drink-kitchen: the game in a window, or headless for scripts, screenshots and tests.
#include <unistd.h>

#include <sys/stat.h>
#include <climits>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/run_loops.h"
#include "app/screenshot.h"
#include "platform/sdl/desktop_window.h"

namespace {

// Starts the program: main() finds the executable's real path, hands the desktop's clock,
// screenshot writer and window loop to runProgram() in a FrontEnd, and returns its result. The
// path comes from /proc/self/exe, or from argv[0] when that link cannot be read, and findIcon()
// later starts from it.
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

// The installed icon is tried before the source tree's; "" when neither is a regular file.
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
    front.screenshots = dk::writeScreenshot;
    front.clock = [] { return dk::sdl::DesktopWindow::now(); };
    // Keeps its own copy of the path, and looks for the icon only when a window is really opened.
    front.window = [exe = front.exePath](dk::GameHost& host, const dk::Options& o, dk::RunControl& control, dk::DesktopParts& parts) {
        parts.iconSvg = findIcon(exe);
        return dk::runDesktop(host, o, control, parts);
    };
    return dk::runProgram(std::vector<std::string>(argv + 1, argv + argc), front);
}
