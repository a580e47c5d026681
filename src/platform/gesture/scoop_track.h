// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A scoop carried from where it fills to where it empties (a ladle from the pot to the cup, a
// spoon from the sugar bowl to the mug), told by the way its tip goes: empty, the tip passing
// through the source fills it; full, the tip passing through the target empties it. The tip's
// whole way between two frames counts, not only where it ends, so a quick flick across the pot
// fills the scoop as surely as a slow dip, and one sweep from the source on into the target
// fills and empties it.

#include <cstdint>

#include "platform/math.h"

namespace dk {

/// An upright rectangle of the world: a container's opening as its collider gives it.
struct ScoopArea {
    Vec2 centre{};
    Vec2 half{};  ///< half its width and height; a negative half is an area nothing enters

    bool contains(Vec2 p) const;
};

/// Where along the way from `from` to `to` (0 at from, 1 at to) the way first lies in `area`;
/// a negative number when it never does. A way that starts inside meets it at 0.
float firstTouch(Vec2 from, Vec2 to, const ScoopArea& area);

class ScoopTrack {
public:
    enum class Event : uint8_t { None, Filled, Emptied, FilledAndEmptied };

    /// The tip went from `from` to `to` this frame.
    Event feed(Vec2 from, Vec2 to, const ScoopArea& source, const ScoopArea& target);
    /// Fills an empty scoop or empties a full one, without a movement (switch play).
    Event stepOnce();

    bool full() const { return m_full; }
    /// Scoops emptied into the target so far.
    int32_t emptied() const { return m_emptied; }

private:
    bool m_full = false;
    int32_t m_emptied = 0;
};

}  // namespace dk
