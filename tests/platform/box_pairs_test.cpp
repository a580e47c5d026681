// SPDX-License-Identifier: GPL-3.0-or-later
// The grid's pairs against every pair tried one by one, on sets of boxes of every kind: alike,
// mixed sizes with a few huge ones, touching edges, spread far and heaped on one spot.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/box_pairs.h"

namespace dk {
namespace {

b2AABB box(float x, float y, float w, float h) {
    b2AABB b;
    b.lowerBound.Set(x, y);
    b.upperBound.Set(x + w, y + h);
    return b;
}

std::vector<BoxPairs::Pair> everyPair(const std::vector<b2AABB>& boxes) {
    std::vector<BoxPairs::Pair> out;
    for (uint32_t i = 0; i < boxes.size(); ++i)
        for (uint32_t j = i + 1; j < boxes.size(); ++j) {
            const b2AABB &a = boxes[i], &b = boxes[j];
            if (a.lowerBound.x <= b.upperBound.x && b.lowerBound.x <= a.upperBound.x && a.lowerBound.y <= b.upperBound.y &&
                b.lowerBound.y <= a.upperBound.y)
                out.emplace_back(i, j);
        }
    return out;
}

struct Case {
    std::string name;
    int count;
    float spread;    ///< boxes placed within [-spread, spread]
    float size;      ///< their usual side
    float hugeEach;  ///< one box in this many is fifty times larger (0: none)
};

TEST(BoxPairs, FindsEveryOverlappingPairOnceWhateverTheBoxes) {
    const Case cases[] = {
        {"alike", 400, 20, 0.5f, 0},        {"mixed sizes, a few huge", 400, 30, 1.0f, 25},
        {"spread far", 300, 5000, 3.0f, 0}, {"heaped on one spot", 120, 0.2f, 0.5f, 0},
        {"tiny", 300, 0.05f, 0.001f, 0},    {"a pair", 2, 0.3f, 0.5f, 0},
    };
    BoxPairs grid;
    for (const Case& c : cases) {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> at(-c.spread, c.spread), side(0.2f * c.size, c.size);
        std::vector<b2AABB> boxes;
        for (int i = 0; i < c.count; ++i) {
            float w = side(rng), h = side(rng);
            if (c.hugeEach > 0 && i % static_cast<int>(c.hugeEach) == 0) w *= 50, h *= 50;
            boxes.push_back(box(at(rng), at(rng), w, h));
        }
        std::vector<BoxPairs::Pair> found = grid.find(boxes);
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, everyPair(boxes)) << c.name;
    }
}

TEST(BoxPairs, EdgesThatMeetCountAndOneBoxOrNoneHasNoPair) {
    BoxPairs grid;
    // Side by side on a cell's border, corner to corner, and one a hair apart.
    std::vector<b2AABB> boxes{box(0, 0, 1, 1), box(1, 0, 1, 1), box(2, 1, 1, 1), box(3.0001f, 0, 1, 1)};
    std::vector<BoxPairs::Pair> found = grid.find(boxes);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<BoxPairs::Pair>{{0, 1}, {1, 2}}));
    EXPECT_TRUE(grid.find({box(0, 0, 1, 1)}).empty());
    EXPECT_TRUE(grid.find({}).empty());
}

}  // namespace
}  // namespace dk
