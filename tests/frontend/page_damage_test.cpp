// SPDX-License-Identifier: GPL-3.0-or-later
// The page's canvas drawn again only where a picture changed: the draw list with what the page
// measured of each command, compared with the picture drawn last.
#include <gtest/gtest.h>

#include <vector>

#include "app/page_damage.h"

namespace dk {
namespace {

constexpr int kW = 1280, kH = 720;

struct Shown {
    DrawList list;
    std::vector<PixelRect> bounds;  ///< beside each command
};

/// The backdrop and a picture at `x`; `extra` adds a second picture.
Shown picture(float x, bool extra = false) {
    Shown s;
    s.list.outW = kW;
    s.list.outH = kH;
    s.list.fill({0, 0, kW, kH}, {0, 0, 0, 1});
    s.bounds.push_back({0, 0, kW, kH});
    s.list.image("a.svg", {x, 100, 50, 50}, {1, 1, 1, 1});
    s.bounds.push_back({static_cast<int>(x), 100, static_cast<int>(x) + 50, 150});
    if (extra) {
        s.list.image("b.svg", {600, 300, 20, 20}, {1, 1, 1, 1});
        s.bounds.push_back({600, 300, 620, 320});
    }
    return s;
}

std::vector<PixelRect> rects(const PageDamage& d) {
    std::vector<PixelRect> out;
    const auto& f = d.rects();
    for (size_t i = 0; i + 3 < f.size(); i += 4) out.push_back({f[i], f[i + 1], f[i + 2], f[i + 3]});
    return out;
}

int compare(PageDamage& d, const Shown& s) {
    int32_t* g = d.geometry(static_cast<int>(s.list.cmds.size()));
    for (size_t i = 0; i < s.bounds.size(); ++i) {
        const PixelRect& b = s.bounds[i];
        const PixelRect opaque = i == 0 ? PixelRect{0, 0, kW, kH} : PixelRect{};  // the backdrop covers everything
        const int32_t row[PageDamage::kInts] = {b.x0, b.y0, b.x1, b.y1, 0, 0, kW, kH, opaque.x0, opaque.y0, opaque.x1, opaque.y1};
        std::copy(row, row + PageDamage::kInts, g + i * PageDamage::kInts);
    }
    return d.compare(s.list);
}

TEST(PageDamage, OnlyWhatChangedSinceThePictureDrawnLast) {
    PageDamage d;
    EXPECT_EQ(compare(d, picture(100)), -1) << "nothing drawn yet: everything";
    d.drawn();
    EXPECT_EQ(compare(d, picture(100)), 0) << "the same picture: nothing to draw";
    EXPECT_EQ(compare(d, picture(110)), 1);
    EXPECT_EQ(rects(d), (std::vector<PixelRect>{{100, 100, 160, 150}})) << "where it was and where it is";
    // Not drawn (the page held it): the next picture is compared with the one on the canvas.
    EXPECT_EQ(compare(d, picture(120)), 1);
    EXPECT_EQ(rects(d), (std::vector<PixelRect>{{100, 100, 170, 150}}));
    d.drawn();
    EXPECT_EQ(compare(d, picture(120, true)), 1) << "a new picture";
    EXPECT_EQ(rects(d), (std::vector<PixelRect>{{600, 300, 620, 320}}));
    d.drawn();
    d.forget();
    EXPECT_EQ(compare(d, picture(120, true)), -1) << "the canvas was cleared";
    d.drawn();
    Shown resized = picture(120, true);
    resized.list.outW = 1024;
    EXPECT_EQ(compare(d, resized), -1) << "another size";
}

TEST(PageDamage, CommandsThePageDidNotMeasureMeanEverything) {
    PageDamage d;
    compare(d, picture(100));
    d.drawn();
    Shown s = picture(100);
    d.geometry(1);  // only the backdrop measured
    EXPECT_EQ(d.compare(s.list), -1);
}

}  // namespace
}  // namespace dk
