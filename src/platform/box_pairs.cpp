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

void BoxPairs::insert(int32_t x, int32_t y, uint32_t box) {
    uint64_t cell = cellKey(x, y);
    uint32_t made = static_cast<uint32_t>(m_entries.size());
    if (m_dense) {
        size_t slot = static_cast<size_t>(y - m_originY) * m_columns + static_cast<size_t>(x - m_originX);
        m_entries.push_back({cell, box, m_table[slot]});
        m_table[slot] = made;
        return;
    }
    size_t mask = m_table.size() - 1;
    for (size_t slot = mix(cell) & mask;; slot = (slot + 1) & mask) {
        uint32_t head = m_table[slot];
        if (head == kNone || m_entries[head].cell == cell) {
            m_entries.push_back({cell, box, head});
            m_table[slot] = made;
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
            bool bLarge = m_first[size_t{4} * b] == INT32_MIN;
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
    // Every box's cells first: where the cells lie says how to find one.
    m_first.assign(4 * boxes.size(), 0);
    int32_t minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
    for (uint32_t i = 0; i < boxes.size(); ++i) {
        const b2AABB& b = boxes[i];
        int32_t* c = &m_first[size_t{4} * i];
        if (sideOf(b) > m_cell || !std::isfinite(sideOf(b))) {
            c[0] = INT32_MIN;  // marks it large
            m_large.push_back(i);
            continue;
        }
        c[0] = cellOf(b.lowerBound.x, m_cell), c[2] = cellOf(b.upperBound.x, m_cell);
        c[1] = cellOf(b.lowerBound.y, m_cell), c[3] = cellOf(b.upperBound.y, m_cell);
        minX = std::min(minX, c[0]), maxX = std::max(maxX, c[2]);
        minY = std::min(minY, c[1]), maxY = std::max(maxY, c[3]);
    }
    // Cells filling a rectangle not much larger than the boxes' number are a plain array, in
    // rows: boxes near each other find their cells near each other. A world spread thinly
    // gets a hash table instead.
    uint64_t columns = minX <= maxX ? static_cast<uint64_t>(static_cast<int64_t>(maxX) - minX + 1) : 0;
    uint64_t rows = minY <= maxY ? static_cast<uint64_t>(static_cast<int64_t>(maxY) - minY + 1) : 0;
    m_dense = columns > 0 && rows <= (8 * boxes.size() + 64) / columns;
    if (m_dense) {
        m_originX = minX, m_originY = minY;
        m_columns = static_cast<uint32_t>(columns);
        m_table.assign(static_cast<size_t>(columns * rows), kNone);
    } else {
        size_t want = 16;
        while (want < 4 * boxes.size()) want *= 2;
        m_table.assign(want, kNone);
    }
    for (uint32_t i = 0; i < boxes.size(); ++i) {
        const int32_t* c = &m_first[size_t{4} * i];
        if (c[0] == INT32_MIN) continue;
        for (int32_t y = c[1]; y <= c[3]; ++y)
            for (int32_t x = c[0]; x <= c[2]; ++x) insert(x, y, i);
    }
    // Each box against the boxes before it in its cells (a cell's entries link back to the
    // earlier ones), taken in the boxes' order so that what is read is near what was; a pair
    // sharing several cells is taken in the first of them, the one at both boxes' larger
    // lowest cell.
    for (const Entry& e : m_entries) {
        uint32_t a = e.box;
        for (uint32_t f = e.next; f != kNone; f = m_entries[f].next) {
            uint32_t b = m_entries[f].box;
            int32_t x = std::max(m_first[size_t{4} * a], m_first[size_t{4} * b]),
                    y = std::max(m_first[size_t{4} * a + 1], m_first[size_t{4} * b + 1]);
            if (cellKey(x, y) != e.cell || !overlap(boxes[a], boxes[b])) continue;
            m_pairs.emplace_back(std::min(a, b), std::max(a, b));
        }
    }
    pairsOfLarge(boxes);
    return m_pairs;
}

}  // namespace dk
