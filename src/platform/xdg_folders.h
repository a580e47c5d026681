// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the game keeps its files on a Linux desktop, by the XDG base-directory rules: the data
// (settings and progress) under $XDG_DATA_HOME, the preferences under $XDG_CONFIG_HOME, each
// in a drink-kitchen folder. A variable that is unset, empty or relative is ignored (the rules
// say so) and the folder under $HOME is used.

#include <optional>
#include <string>

namespace dk {

/// The environment the folders come from; nullopt = unset.
struct XdgEnvironment {
    std::optional<std::string> home;
    std::optional<std::string> dataHome;    ///< XDG_DATA_HOME
    std::optional<std::string> configHome;  ///< XDG_CONFIG_HOME
};

/// This process's HOME, XDG_DATA_HOME and XDG_CONFIG_HOME.
XdgEnvironment processXdgEnvironment();

/// $XDG_DATA_HOME/drink-kitchen, else $HOME/.local/share/drink-kitchen; with neither, a
/// drink-kitchen-data folder in the working directory.
std::string xdgDataFolder(const XdgEnvironment& env);
/// $XDG_CONFIG_HOME/drink-kitchen, else $HOME/.config/drink-kitchen; with neither, the same
/// working-directory folder as the data.
std::string xdgConfigFolder(const XdgEnvironment& env);

}  // namespace dk
