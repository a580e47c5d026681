// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The overlapping pairs among a set of boxes, found through a grid of cells sized to the
// boxes themselves: the broad phase of a step where every body follows its object. Its cost
// grows with the number of boxes and the pairs found, not with how many moved or how far.

#include <cstdint>
#include <utility>
#include <vector>

#include <box2d/b2_collision.h>

namespace dk {

class BoxPairs {
public:
    using Pair = std::pair<uint32_t, uint32_t>;
    /// Every pair (i, j), i < j, of `boxes` whose boxes overlap or touch, each once, in no
    /// particular order. The answer lives until the next call.
    const std::vector<Pair>& find(const std::vector<b2AABB>& boxes);

private:
    struct Entry {
        uint64_t cell;
        uint32_t box;
        uint32_t next;  ///< the entry of the same cell made before this one, or kNone
    };
    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    void sizeCells(const std::vector<b2AABB>& boxes);
    void insert(int32_t x, int32_t y, uint32_t box);
    void pairsOfLarge(const std::vector<b2AABB>& boxes);

    float m_cell = 1;               ///< the side of a cell
    std::vector<float> m_sizes;     ///< scratch: the boxes' larger sides
    std::vector<uint32_t> m_large;  ///< boxes larger than a cell, tried against every box
    std::vector<int32_t> m_first;   ///< per box: its lowest cell and its highest, x then y each
    bool m_dense = false;           ///< m_table is the cells' rectangle, row by row
    int32_t m_originX = 0, m_originY = 0;
    uint32_t m_columns = 0;
    std::vector<Entry> m_entries;   ///< a box once for every cell it covers (at most four)
    std::vector<uint32_t> m_table;  ///< cell -> its latest entry, or kNone (an array, or open addressing)
    std::vector<Pair> m_pairs;
};

}  // namespace dk
