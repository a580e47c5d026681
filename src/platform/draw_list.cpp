// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/draw_list.h"

#include <algorithm>
#include <cmath>

namespace dk {

namespace {
// Larger text would make a texture bigger than any screen needs.
constexpr int kMaxFontPx = 512;
}  // namespace

uint32_t StringTable::intern(std::string_view s) {
    if (auto it = m_ids.find(s); it != m_ids.end()) return it->second;
    // The id is the list's size before the append, so it indexes m_strings directly: "a" gets 0,
    // "b" gets 1, and "a" again still gives 0.
    auto id = static_cast<uint32_t>(m_strings.size());
    m_strings.emplace_back(s);
    m_ids.emplace(m_strings.back(), id);
    return id;
}

DrawCmd& DrawList::add(DrawKind kind) {
    DrawCmd& c = cmds.emplace_back();
    c.kind = kind;
    return c;
}

void DrawList::fill(const Rect& r, Color color) {
    DrawCmd& c = add(DrawKind::Fill);
    c.x = r.x;
    c.y = r.y;
    c.w = r.w;
    c.h = r.h;
    c.color = clampColor(color);
}

void DrawList::clip(const Rect& r) {
    DrawCmd& c = add(DrawKind::Clip);
    c.x = r.x;
    c.y = r.y;
    c.w = r.w;
    c.h = r.h;
}

void DrawList::clipOff() { add(DrawKind::ClipOff); }

void DrawList::image(std::string_view name, const Rect& r, Color tint, float angle) {
    // Clamped first, so a negative alpha becomes 0 and the test below catches it.
    tint = clampColor(tint);
    if (tint.a <= 0 || r.w < 0.5f || r.h < 0.5f || name.empty()) return;
    DrawCmd& c = add(DrawKind::Image);
    c.str = strings.intern(name);
    // Images are placed by their centre, unlike fills: a 40 x 30 rectangle at (10, 20) gives (30,
    // 35).
    c.x = r.x + r.w / 2;
    c.y = r.y + r.h / 2;
    c.w = r.w;
    c.h = r.h;
    c.angle = angle;
    c.color = tint;
    // The smallest side let through, 0.5, still rounds up to one pixel.
    c.rasterW = static_cast<int32_t>(std::lround(r.w));
    c.rasterH = static_cast<int32_t>(std::lround(r.h));
}

void DrawList::text(std::string_view s, Vec2 centre, int fontPx, bool bold, Color color, int wrapWidth, Vec2 area) {
    color = clampColor(color);
    if (s.empty() || fontPx <= 0 || color.a <= 0) return;
    DrawCmd& c = add(DrawKind::Text);
    c.str = strings.intern(s);
    c.x = centre.x;
    c.y = centre.y;
    c.w = area.x;
    c.h = area.y;
    c.flags = bold ? kDrawBold : 0u;
    c.color = color;
    // Oversized text is capped rather than dropped, and a negative wrap width becomes 0, which
    // means one line.
    c.fontPx = std::min(fontPx, kMaxFontPx);
    c.wrapWidth = std::max(0, wrapWidth);
}

}  // namespace dk
