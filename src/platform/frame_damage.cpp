// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/frame_damage.h"

#include <algorithm>
#include <cstring>

namespace dk {

namespace {
// How far ahead the pairing looks for the item it lost: a few new particles or a removed
// button shift the rest of the list by about that many.
constexpr size_t kLookAhead = 48;
// Past this share of the output (or this many separate regions) one full redraw is cheaper
// than clipping every command again and again.
constexpr double kFullShare = 0.6;
constexpr size_t kMaxRects = 24;

/// Marks the items of `before` and `now` that have no same item at the same place in the
/// other frame's order. Pairs are only ever made forwards, so the pairing keeps both orders.
void pairItems(const std::vector<DrawnItem>& before, const std::vector<DrawnItem>& now, std::vector<bool>& lostBefore,
               std::vector<bool>& newNow) {
    lostBefore.assign(before.size(), false);
    newNow.assign(now.size(), false);
    size_t i = 0, j = 0;
    while (i < before.size() && j < now.size()) {
        if (before[i].sameAs(now[j])) {
            ++i;
            ++j;
            continue;
        }
        size_t removed = 0, added = 0;
        for (size_t d = 1; d <= kLookAhead && !removed && !added; ++d) {
            if (i + d < before.size() && before[i + d].sameAs(now[j])) removed = d;
            else if (j + d < now.size() && before[i].sameAs(now[j + d])) added = d;
        }
        if (removed) {
            for (size_t k = 0; k < removed; ++k) lostBefore[i++] = true;
        } else if (added) {
            for (size_t k = 0; k < added; ++k) newNow[j++] = true;
        } else {
            lostBefore[i++] = true;  // changed in place
            newNow[j++] = true;
        }
    }
    for (; i < before.size(); ++i) lostBefore[i] = true;
    for (; j < now.size(); ++j) newNow[j] = true;
}

/// Joins overlapping rectangles, and grows each to hold whole every item of `now` that must
/// not be redrawn in part, until neither changes anything.
void settle(std::vector<PixelRect>& rects, const std::vector<DrawnItem>& now) {
    for (bool changed = true; changed;) {
        changed = false;
        for (PixelRect& r : rects)
            for (const DrawnItem& it : now)
                if (!it.cropSafe && r.intersects(it.bounds) && !r.contains(it.bounds)) {
                    r = r.unite(it.bounds);
                    changed = true;
                }
        for (size_t a = 0; a < rects.size(); ++a)
            for (size_t b = a + 1; b < rects.size();) {
                if (rects[a].intersects(rects[b])) {
                    rects[a] = rects[a].unite(rects[b]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(b));
                    changed = true;
                } else {
                    ++b;
                }
            }
    }
}

/// `r` less `hole`, as up to four rectangles that do not overlap: the full-width bands above
/// and below the hole, then the pieces left and right of it.
void subtract(const PixelRect& r, const PixelRect& hole, std::vector<PixelRect>& out) {
    if (!r.intersects(hole)) {
        out.push_back(r);
        return;
    }
    PixelRect h = r.intersect(hole);
    PixelRect pieces[] = {{r.x0, r.y0, r.x1, h.y0}, {r.x0, h.y1, r.x1, r.y1}, {r.x0, h.y0, h.x0, h.y1}, {h.x1, h.y0, r.x1, h.y1}};
    for (const PixelRect& p : pieces)
        if (!p.empty()) out.push_back(p);
}

/// Takes out of `rects` what unchanged opaque items cover after the last change: a pixel under
/// one of them is set by it and by what follows it, which all stayed the same.
void removeCovered(const std::vector<DrawnItem>& now, const std::vector<bool>& lostBefore, const std::vector<bool>& newNow,
                   std::vector<PixelRect>& rects, std::vector<PixelRect>& scratch) {
    // The pairing keeps both orders, so the k-th paired item of one frame is the k-th of the
    // other: the items after now[j] are unchanged when no new item follows it and no lost one
    // follows its partner.
    size_t pairedAfterLastLost = 0;
    for (size_t i = lostBefore.size(); i-- > 0 && !lostBefore[i];) ++pairedAfterLastLost;
    size_t firstClean = now.size();  // from here on, now has no new item
    while (firstClean > 0 && !newNow[firstClean - 1]) --firstClean;
    size_t pairedFromHere = now.size() - firstClean;
    for (size_t j = firstClean; j < now.size(); ++j, --pairedFromHere) {
        if (pairedFromHere > pairedAfterLastLost) continue;  // its partner comes before a lost item
        const PixelRect& hole = now[j].opaque;
        if (hole.empty()) continue;
        scratch.clear();
        for (const PixelRect& r : rects) subtract(r, hole, scratch);
        rects.swap(scratch);
    }
}

bool coversOutput(const DrawnItem& it, int outW, int outH) {
    const DrawCmd& c = it.cmd;
    return c.kind == DrawKind::Fill && c.color.a >= 1 && c.x <= 0 && c.y <= 0 && c.x + c.w >= static_cast<float>(outW) &&
           c.y + c.h >= static_cast<float>(outH) && it.clip == PixelRect{0, 0, outW, outH};
}
}  // namespace

PixelRect PixelRect::intersect(const PixelRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

PixelRect PixelRect::unite(const PixelRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

bool DrawnItem::sameAs(const DrawnItem& o) const {
    // Every field of a command is a plain 32-bit number: comparing the bytes compares them all.
    // DrawCmd has no padding; its floats compared by bits only make -0 and +0 differ, which costs
    // at most one needless redraw.
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
    return bounds == o.bounds && clip == o.clip && cropSafe == o.cropSafe && std::memcmp(&cmd, &o.cmd, sizeof cmd) == 0;
}

void findDamage(const std::vector<DrawnItem>& before, const std::vector<DrawnItem>& now, int outW, int outH, Damage& out) {
    out.rects.clear();
    out.full = true;
    if (now.empty() || !coversOutput(now.front(), outW, outH)) return;

    std::vector<bool>& lostBefore = out.lostBefore;
    std::vector<bool>& newNow = out.newNow;
    pairItems(before, now, lostBefore, newNow);
    for (size_t i = 0; i < before.size(); ++i)
        if (lostBefore[i] && !before[i].bounds.empty()) out.rects.push_back(before[i].bounds);
    for (size_t j = 0; j < now.size(); ++j)
        if (newNow[j] && !now[j].bounds.empty()) out.rects.push_back(now[j].bounds);
    settle(out.rects, now);
    removeCovered(now, lostBefore, newNow, out.rects, out.scratch);
    settle(out.rects, now);  // what is left may cut a picture that must be redrawn whole

    long long area = 0;
    for (const PixelRect& r : out.rects) area += r.area();
    if (out.rects.size() > kMaxRects || static_cast<double>(area) > kFullShare * outW * outH) {
        out.rects.clear();
        return;
    }
    out.full = false;
}

}  // namespace dk
