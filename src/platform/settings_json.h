// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text of the game's stored settings: a JSON object of integers (and of a few lists of
// records, arrays kept as they were written), two spaces deep, keys in order, with a final
// newline. Every store writes this same text, so the desktop's
// settings.json and the browser's stored copy read alike.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace dk {

using SettingsValues = std::map<std::string, int32_t, std::less<>>;
/// Lists by key, each the compact JSON text of an array.
using SettingsLists = std::map<std::string, std::string, std::less<>>;

std::string settingsText(const SettingsValues& values, const SettingsLists& lists = {});

/// What could not be used of a damaged settings text.
struct SettingsDamage {
    std::string problem;  ///< the first thing wrong, as a person fixing the file needs it
    size_t entries = 0;   ///< entries the text holds (0 when it is no JSON object)
    size_t kept = 0;      ///< entries read all the same
};

/// Reads `text` into `out` (and its arrays of records into `lists`); false when any of it could
/// not be used (not JSON, a NUL byte or anything after the object, not an object, a key given
/// twice, an entry that is neither a 32-bit integer nor an array, an array entry that is not
/// an object): the good entries are read all the same, and `damage` says what was wrong. What
/// a record holds is its reader's business.
bool readSettingsText(const std::string& text, SettingsValues& out, SettingsLists* lists = nullptr, SettingsDamage* damage = nullptr);

/// What was kept of a damaged text: "kept 2 of its 3 entries", or "nothing in it could be read,
/// so the game starts from the defaults".
std::string keptSummary(const SettingsDamage& damage);

}  // namespace dk
