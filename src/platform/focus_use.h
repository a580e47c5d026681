// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a select from the focus ring does to a thing: the strongest use any of its scripts
// declares (a button taps, a dragged thing lifts, a gesture takes a step).

namespace dk {

enum class FocusUse { None, Tap, Lift, Step };

}  // namespace dk
