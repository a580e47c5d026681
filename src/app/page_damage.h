// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which parts of the page's canvas a new picture changes. The canvas keeps its pixels between
// frames, so the page draws again only where this picture's commands differ from those of the
// picture it drew last, by the desktop's own rule (platform/frame_damage.h), and nothing at all
// when the picture is the same. The page measures what the core cannot (a text's box, a turned
// picture's reach) and writes it beside each command; the comparison is made here.

#include <cstdint>
#include <vector>

#include "platform/draw_list.h"
#include "platform/frame_damage.h"

namespace dk {

class PageDamage {
public:
    /// Numbers the page writes for each command, in this order: the pixels it may touch (x0,
    /// y0, x1, y1; empty when it draws nothing), the clip it is drawn under, and the pixels it
    /// sets whatever was under them (empty when none).
    static constexpr int kInts = 12;

    /// Room for the page's measures of `count` commands, valid until the next call.
    int32_t* geometry(int count);
    /// Compares `list`, measured into geometry(), with the picture drawn last: -1 when all of
    /// it must be drawn, else how many rectangles rects() holds (0: nothing changed).
    int compare(const DrawList& list);
    /// The rectangles of the last compare(), x0 y0 x1 y1 each.
    const std::vector<int32_t>& rects() const { return m_flat; }
    /// The page drew the picture of the last compare() (all of it, or those rectangles).
    void drawn();
    /// The canvas no longer shows the last picture (resized, or a picture arrived late): the
    /// next compare() asks for everything.
    void forget();

private:
    std::vector<int32_t> m_geometry;
    std::vector<DrawnItem> m_last, m_now;
    Damage m_damage;
    std::vector<int32_t> m_flat;
    bool m_haveLast = false;
    int m_lastW = 0, m_lastH = 0;
    int m_nowW = 0, m_nowH = 0;
};

}  // namespace dk
