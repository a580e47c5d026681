// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a child plays when a pointer is not the way: the front end's choice, handed to the engine.
// The defaults are plain pointer play; keys and a gamepad need no setting (their first press
// shows the focus ring).

namespace dk {

enum class AccessMode { Pointer, Switch };

struct AccessSettings {
    AccessMode mode = AccessMode::Pointer;
    /// Seconds the scanning ring rests on each thing before it moves on (one switch).
    double scanSeconds = 1.5;
    /// A tap lifts a dragged thing and a second tap puts it down, for hands that cannot hold.
    bool tapToPlace = false;
};

inline constexpr double kScanSecondsMin = 0.5;
inline constexpr double kScanSecondsMax = 5.0;

}  // namespace dk
