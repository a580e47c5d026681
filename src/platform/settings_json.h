// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text of the game's stored settings: a JSON object of integers, two spaces deep, keys in
// order, with a final newline. Every store writes this same text, so the desktop's
// settings.json and the browser's stored copy read alike.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace dk {

using SettingsValues = std::map<std::string, int32_t, std::less<>>;

std::string settingsText(const SettingsValues& values);

/// Reads `text` into `out`; false when any of it could not be used (not JSON, not an object,
/// an entry that is not a 32-bit integer): the good entries are read all the same.
bool readSettingsText(const std::string& text, SettingsValues& out);

}  // namespace dk
