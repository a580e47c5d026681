// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The argument that travels with a handler called by name: none, an integer or a text.

#include <cstdint>
#include <string>
#include <variant>

namespace dk {

using HandlerArg = std::variant<std::monostate, int32_t, std::string>;

enum class ArgKind : uint8_t { None, Int, Text };

}  // namespace dk
