// SPDX-License-Identifier: GPL-3.0-or-later
// drink-kitchen-headless: the game's headless runs in the web build, under node, on the real
// file system: the desktop's command line (--play, --monkey, --scene, --trace, --data-dir...)
// with the same exit codes, messages and trace. There is no window and no screenshot here.
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/program.h"

namespace {

bool isDir(const char* p) {
    struct stat st;
    return p && stat(p, &st) == 0 && S_ISDIR(st.st_mode);
}

std::string dirOf(const std::string& p) {
    auto slash = p.rfind('/');
    return slash == std::string::npos ? "." : p.substr(0, slash);
}

}  // namespace

int main(int argc, char** argv) {
    dk::FrontEnd front;
    // node hands the script's own path over as argv[0]; the assets are beside it.
    front.exePath = argc > 0 ? argv[0] : "drink-kitchen-headless.js";
    if (!isDir(std::getenv("DK_ASSETS"))) front.assetsDir = dirOf(front.exePath) + "/assets";
    front.builtInSounds = true;  // the clips' lengths as the desktop's WAV files give them
    return dk::runProgram(std::vector<std::string>(argv + 1, argv + argc), front);
}
