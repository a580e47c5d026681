// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/box_pairs.h"

#include <algorithm>
#include <cmath>

namespace dk {

namespace {

bool overlap(const b2AABB& a, const b2AABB& b) {
    return a.lowerBound.x <= b.upperBound.x && b.lowerBound.x <= a.upperBound.x && a.lowerBound.y <= b.upperBound.y &&
           b.lowerBound.y <= a.upperBound.y;
}

/// The cell of a coordinate, held within a range that no scene comes near (the scene reader
/// bounds positions and sizes far below it).
int32_t cellOf(float v, float cell) {
    float c = std::floor(v / cell);
    if (!(c > -1e9f)) return -1000000000;  // NaN too
    if (c > 1e9f) return 1000000000;
    return static_cast<int32_t>(c);
}

uint64_t cellKey(int32_t x, int32_t y) { return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y); }

uint64_t mix(uint64_t k) {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdULL;
    k ^= k >> 33;
    return k;
}

float sideOf(const b2AABB& b) { return std::max(b.upperBound.x - b.lowerBound.x, b.upperBound.y - b.lowerBound.y); }

}  // namespace

// Cells twice the median box: nearly every box covers at most two by two of them; the few
// larger ones are tried against every box instead.
void BoxPairs::sizeCells(const std::vector<b2AABB>& boxes) {
    m_sizes.clear();
    for (const b2AABB& b : boxes) m_sizes.push_back(sideOf(b));
    auto mid = m_sizes.begin() + static_cast<std::ptrdiff_t>(m_sizes.size() / 2);
    std::nth_element(m_sizes.begin(), mid, m_sizes.end());
    m_cell = 2 * *mid;
    if (!(m_cell > 1e-3f) || !std::isfinite(m_cell)) m_cell = 1;
}

void BoxPairs::insert(uint64_t cell, uint32_t box) {
    size_t mask = m_table.size() - 1;
    for (size_t slot = mix(cell) & mask;; slot = (slot + 1) & mask) {
        uint32_t head = m_table[slot];
        if (head == kNone) {
            m_table[slot] = static_cast<uint32_t>(m_entries.size());
            m_entries.push_back({cell, box, kNone});
            return;
        }
        if (m_entries[head].cell == cell) {
            m_table[slot] = static_cast<uint32_t>(m_entries.size());
            m_entries.push_back({cell, box, head});
            return;
        }
    }
}

void BoxPairs::pairsOfLarge(const std::vector<b2AABB>& boxes) {
    // A large box meets every other box here once: large ones among themselves by order.
    for (size_t k = 0; k < m_large.size(); ++k) {
        uint32_t a = m_large[k];
        for (uint32_t b = 0; b < boxes.size(); ++b) {
            if (b == a) continue;
            bool bLarge = m_first[2 * b] == INT32_MIN;
            if (bLarge && b < a) continue;  // that pair was found from b
            if (overlap(boxes[a], boxes[b])) m_pairs.emplace_back(std::min(a, b), std::max(a, b));
        }
    }
}

const std::vector<BoxPairs::Pair>& BoxPairs::find(const std::vector<b2AABB>& boxes) {
    m_pairs.clear();
    m_large.clear();
    m_entries.clear();
    if (boxes.size() < 2) return m_pairs;
    sizeCells(boxes);
    size_t want = 16;
    while (want < 4 * boxes.size()) want *= 2;
    m_table.assign(want, kNone);
    m_first.assign(2 * boxes.size(), 0);
    for (uint32_t i = 0; i < boxes.size(); ++i) {
        const b2AABB& b = boxes[i];
        if (sideOf(b) > m_cell || !std::isfinite(sideOf(b))) {
            m_first[2 * i] = INT32_MIN;  // marks it large
            m_large.push_back(i);
            continue;
        }
        int32_t x0 = cellOf(b.lowerBound.x, m_cell), x1 = cellOf(b.upperBound.x, m_cell);
        int32_t y0 = cellOf(b.lowerBound.y, m_cell), y1 = cellOf(b.upperBound.y, m_cell);
        m_first[2 * i] = x0;
        m_first[2 * i + 1] = y0;
        for (int32_t x = x0; x <= x1; ++x)
            for (int32_t y = y0; y <= y1; ++y) insert(cellKey(x, y), i);
    }
    // Each box against the boxes before it in its cells (a cell's entries link back to the
    // earlier ones), taken in the boxes' order so that what is read is near what was; a pair
    // sharing several cells is taken in the first of them, the one at both boxes' larger
    // lowest cell.
    for (const Entry& e : m_entries) {
        uint32_t a = e.box;
        for (uint32_t f = e.next; f != kNone; f = m_entries[f].next) {
            uint32_t b = m_entries[f].box;
            int32_t x = std::max(m_first[2 * a], m_first[2 * b]), y = std::max(m_first[2 * a + 1], m_first[2 * b + 1]);
            if (cellKey(x, y) != e.cell || !overlap(boxes[a], boxes[b])) continue;
            m_pairs.emplace_back(std::min(a, b), std::max(a, b));
        }
    }
    pairsOfLarge(boxes);
    return m_pairs;
}

}  // namespace dk
