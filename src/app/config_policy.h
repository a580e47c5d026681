// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A school's (or a family's) settings for every account on a machine: the first
// drink-kitchen/config.json found in $XDG_CONFIG_DIRS (default /etc/xdg), or the page's
// settings-policy.json beside index.html. The same keys as the user's config.json preset what
// a user's file lacks, and "locked": [...] names keys whose system value wins over anything the
// user's file or the grown-ups' corner says (the corner shows them as set by the school).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/front_config.h"

namespace dk {

struct ConfigPolicy {
    FrontConfig preset;               ///< the defaults with the system file's keys over them
    std::vector<std::string> locked;  ///< config keys held at preset's values
    std::string source;               ///< the file it came from ("" = none)

    bool locks(const std::string& key) const;
    /// `config` with every locked key set to the preset's value.
    FrontConfig apply(FrontConfig config) const;
};

/// Reads a policy text; anything broken is left out and described in `problem` (a text that is
/// not JSON at all gives no policy, the plain defaults). Unknown names in "locked" are ignored.
ConfigPolicy parseConfigPolicy(const std::string& text, std::string* problem);

/// The system file's path for $XDG_CONFIG_DIRS as given (nullopt: unset): the first of its
/// absolute folders whose drink-kitchen/config.json is there; "" when none is.
std::string findSystemConfig(const std::optional<std::string>& xdgConfigDirs);

/// Reads the system file (findSystemConfig of this process's $XDG_CONFIG_DIRS); none gives the
/// defaults quietly, a broken or unreadable one the defaults for what is broken, with one line
/// on `warn`.
ConfigPolicy loadSystemPolicy(const std::optional<std::string>& xdgConfigDirs, const std::function<void(const std::string&)>& warn);
/// This process's $XDG_CONFIG_DIRS.
std::optional<std::string> processConfigDirs();

}  // namespace dk
