// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finds and loads the window module (app/window_front.h) the first time it is needed, and
// keeps it loaded until the program ends.

#include <string>
#include <vector>

#include "app/window_front.h"

namespace dk {

/// Where the module may be, first match wins: beside the program (a build folder), then the
/// installed library folder `libFolder` given relative to the program's own folder.
std::vector<std::string> windowModuleCandidates(const std::string& exePath, const std::string& libFolder);

class WindowLoader {
public:
    WindowLoader(std::string exePath, std::string libFolder) : m_exe(std::move(exePath)), m_lib(std::move(libFolder)) {}
    /// The module's doors, loading it on the first call; nullptr with `error` set (once, and
    /// again on every later call) when no candidate loads.
    const WindowFront* get(std::string* error);

private:
    std::string m_exe, m_lib;
    const WindowFront* m_front = nullptr;
    std::string m_error;
    bool m_tried = false;
};

}  // namespace dk
