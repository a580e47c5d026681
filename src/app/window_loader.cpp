// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_loader.h"

#include <dlfcn.h>
#include <sys/stat.h>

namespace dk {

namespace {

// Looks for the window module along an ordered list of paths, loads the first regular file and
// keeps the function table its entry returns. The outcome, table or error text, stays in the
// loader, so later calls repeat it without searching again.
bool isFile(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string folderOf(const std::string& p) {
    auto slash = p.rfind('/');
    // A bare name means the current folder; "/game" gives "", and the joined candidate is still
    // "/drink-kitchen-window.so".
    return slash == std::string::npos ? "." : p.substr(0, slash);
}

}  // namespace

std::vector<std::string> windowModuleCandidates(const std::string& exePath, const std::string& libFolder) {
    std::string dir = folderOf(exePath);
    std::vector<std::string> out{dir + "/" + kWindowModuleFile};
    if (!libFolder.empty()) out.push_back(dir + "/" + libFolder + "/" + kWindowModuleFile);
    return out;
}

const WindowFront* WindowLoader::get(std::string* error) {
    if (!m_tried) {
        // Set before the search, so a failure is final too: a module installed later is not
        // noticed.
        m_tried = true;
        std::string tried;
        for (const std::string& path : windowModuleCandidates(m_exe, m_lib)) {
            if (!isFile(path)) {
                tried += (tried.empty() ? "" : ", ") + path;
                continue;
            }
            // Never closed: SDL keeps threads and exit handlers of its own while the game runs.
            void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!handle) {
                const char* why = dlerror();
                m_error = "cannot load the window front end " + path + ": " + (why ? why : "unknown error");
                // A file that exists but does not load ends the search, so its own error is
                // reported.
                break;
            }
            auto entry = reinterpret_cast<const WindowFront* (*)()>(dlsym(handle, kWindowFrontSymbol));
            if (!entry) {
                m_error = "the window front end " + path + " has no " + kWindowFrontSymbol;
                break;
            }
            m_front = entry();
            break;
        }
        if (!m_front && m_error.empty()) m_error = "the window front end is not installed (looked for " + tried + ")";
    }
    if (!m_front && error) *error = m_error;
    return m_front;
}

}  // namespace dk
