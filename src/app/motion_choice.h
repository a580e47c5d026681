// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A grown-up's choice of reduced motion ("reduced_motion" in config.json): on, off, or "auto",
// which follows what the system says the player prefers (the browser's prefers-reduced-motion;
// the desktop has no such preference and reads it as off).

#include <optional>
#include <string_view>

namespace dk {

enum class MotionChoice { Auto, On, Off };

/// "auto", "on", "off"; anything else is none (the caller keeps its default).
std::optional<MotionChoice> motionChoiceFromText(std::string_view text);
const char* motionChoiceText(MotionChoice choice);

/// Whether the game's effects are calmed.
bool reducedMotionFor(MotionChoice choice, bool systemPrefersReduced);

}  // namespace dk
