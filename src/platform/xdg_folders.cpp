// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/xdg_folders.h"

#include <cstdlib>

namespace dk {

namespace {
// Reads three environment variables into a snapshot, then builds each folder path from it by
// string work alone: the specific variable first, the home folder second, a relative name last. No
// folder is created or checked for here.
constexpr const char* kFolder = "drink-kitchen";

std::optional<std::string> variable(const char* name) {
    const char* v = std::getenv(name);
    // Keeps unset apart from empty; the copy below outlives later changes to the environment.
    if (!v) return std::nullopt;
    return std::string(v);
}

/// Only an absolute path counts: a relative one would depend on where the game was started.
bool usable(const std::optional<std::string>& path) { return path && !path->empty() && (*path)[0] == '/'; }

// With home "/home/a" and xdg unset or "cache", the data call gives
// "/home/a/.local/share/drink-kitchen".
std::string folder(const std::optional<std::string>& xdg, const std::optional<std::string>& home, const char* underHome) {
    if (usable(xdg)) return *xdg + "/" + kFolder;
    if (usable(home)) return *home + "/" + underHome + "/" + kFolder;
    return std::string(kFolder) + "-data";
}
}  // namespace

XdgEnvironment processXdgEnvironment() { return {variable("HOME"), variable("XDG_DATA_HOME"), variable("XDG_CONFIG_HOME")}; }

std::string xdgDataFolder(const XdgEnvironment& env) { return folder(env.dataHome, env.home, ".local/share"); }

std::string xdgConfigFolder(const XdgEnvironment& env) { return folder(env.configHome, env.home, ".config"); }

}  // namespace dk
