// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/page_damage.h"

namespace dk {

namespace {
PixelRect rectAt(const int32_t* g) { return {g[0], g[1], g[2], g[3]}; }
}  // namespace

int32_t* PageDamage::geometry(int count) {
    m_geometry.assign(static_cast<size_t>(count < 0 ? 0 : count) * kInts, 0);
    return m_geometry.data();
}

int PageDamage::compare(const DrawList& list) {
    m_now.clear();
    m_flat.clear();
    const size_t measured = m_geometry.size() / kInts;
    for (size_t i = 0; i < list.cmds.size() && i < measured; ++i) {
        const int32_t* g = &m_geometry[i * kInts];
        PixelRect bounds = rectAt(g);
        if (bounds.empty()) continue;
        DrawnItem& it = m_now.emplace_back();
        it.cmd = list.cmds[i];
        it.bounds = bounds;
        it.clip = rectAt(g + 4);
        it.opaque = rectAt(g + 8).intersect(bounds);
        // The canvas resamples a turned or stretched picture from its own place, whatever the
        // clip: every command draws the same pixels inside a smaller clip.
        it.cropSafe = true;
    }
    m_nowW = list.outW;
    m_nowH = list.outH;
    if (!m_haveLast || list.outW != m_lastW || list.outH != m_lastH || measured < list.cmds.size()) return -1;
    findDamage(m_last, m_now, list.outW, list.outH, m_damage);
    if (m_damage.full) return -1;
    for (const PixelRect& r : m_damage.rects) m_flat.insert(m_flat.end(), {r.x0, r.y0, r.x1, r.y1});
    return static_cast<int>(m_damage.rects.size());
}

void PageDamage::drawn() {
    m_last.swap(m_now);
    m_lastW = m_nowW;
    m_lastH = m_nowH;
    m_haveLast = true;
}

void PageDamage::forget() { m_haveLast = false; }

}  // namespace dk
