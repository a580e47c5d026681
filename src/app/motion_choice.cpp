// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/motion_choice.h"

namespace dk {

// Turns the setting's three words into choices and back, and settles Auto by the system's
// preference.
std::optional<MotionChoice> motionChoiceFromText(std::string_view text) {
    if (text == "auto") return MotionChoice::Auto;
    if (text == "on") return MotionChoice::On;
    if (text == "off") return MotionChoice::Off;
    return std::nullopt;
}

const char* motionChoiceText(MotionChoice choice) {
    switch (choice) {
        case MotionChoice::Auto:
            return "auto";
        case MotionChoice::On:
            return "on";
        case MotionChoice::Off:
            return "off";
    }
    // Only a value outside the enum gets here.
    return "auto";
}

// On means the reduction is on: it gives true, and Off false, whatever the system prefers.
bool reducedMotionFor(MotionChoice choice, bool systemPrefersReduced) {
    if (choice == MotionChoice::Auto) return systemPrefersReduced;
    return choice == MotionChoice::On;
}

}  // namespace dk
