// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The JSON texts a grown-up may edit by hand (settings.json, config.json), read strictly: one
// value and nothing after it (a NUL byte included, which would otherwise end the text early),
// every key once. What is wrong is said the way a person fixing the file needs it.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace dk {

/// Parses `text` into `out`. False, with `problem` set, when it is not JSON at all ("not valid
/// JSON: ...", `out` then null), when it holds a NUL byte (`out` then holds what comes before
/// it, if that is JSON), or when an object gives a key twice (`out` then holds the text with
/// the last of them, as a reader of JSON takes it).
bool parseJsonText(std::string_view text, nlohmann::json& out, std::string* problem);

}  // namespace dk
