// SPDX-License-Identifier: GPL-3.0-or-later
// Which regions a frame changes: items paired in order between two frames, and the
// rectangles that must be drawn again.
#include <gtest/gtest.h>

#include <vector>

#include "platform/frame_damage.h"

namespace dk {
namespace {

// Builds pairs of small draw lists, one for the frame before and one for now, and passes both to
// findDamage with a 1280 by 720 output. The Damage it fills in either asks for a whole redraw
// through its full flag or lists rectangles. The first three tests require a partial result and
// probe its rectangles with covered and touched; the last requires full. Position in a list is
// drawing order, so where an item stands matters as much as what it holds.
constexpr int kW = 1280, kH = 720;
const PixelRect kOutput{0, 0, kW, kH};

// Alpha, size and clip together make this a base that a partial redraw can start from. The last
// test spoils them one at a time and expects a whole redraw.
DrawnItem backdrop() {
    DrawnItem it;
    it.cmd.kind = DrawKind::Fill;
    it.cmd.w = kW;
    it.cmd.h = kH;
    it.cmd.color = {0, 0, 0, 1};
    it.clip = kOutput;
    it.bounds = kOutput;
    return it;
}

/// A picture with its own id, covering `r`.
DrawnItem picture(uint32_t id, PixelRect r, bool cropSafe = true) {
    DrawnItem it;
    it.cmd.kind = DrawKind::Image;
    it.cmd.str = id;
    // The command holds the centre, the bounds hold the edges: kA gives x 35 and kA2 gives 45, so
    // a move shows in both.
    it.cmd.x = static_cast<float>(r.x0 + r.x1) / 2;
    it.cmd.y = static_cast<float>(r.y0 + r.y1) / 2;
    it.clip = kOutput;
    it.bounds = r;
    it.cropSafe = cropSafe;
    return it;
}

// Strict on purpose: one rectangle must hold all of r, so two that cover it only between them do
// not count.
bool covered(const Damage& d, const PixelRect& r) {
    for (const PixelRect& x : d.rects)
        if (x.contains(r)) return true;
    return false;
}
// Looser than covered: a single overlapping rectangle is enough, so a partly redrawn r is touched
// but not covered.
bool touched(const Damage& d, const PixelRect& r) {
    for (const PixelRect& x : d.rects)
        if (x.intersects(r)) return true;
    return false;
}

// kA and kA2 overlap from x 20 to 60; kB and kC lie clear of them and of each other.
const PixelRect kA{10, 10, 60, 60}, kB{600, 300, 700, 400}, kC{1100, 600, 1200, 700}, kA2{20, 10, 70, 60};

TEST(FrameDamage, OnlyWhatChangedIsRedrawn) {
    struct Case {
        const char* what;
        std::vector<DrawnItem> before, now;
        std::vector<PixelRect> redrawn;    ///< each within one rectangle
        std::vector<PixelRect> untouched;  ///< in no rectangle
    };
    DrawnItem bg = backdrop(), a = picture(1, kA), b = picture(2, kB), c = picture(3, kC), a2 = picture(1, kA2);
    DrawnItem over = picture(7, kA2);
    DrawnItem tinted = b;
    tinted.cmd.color = {1, 0, 0, 1};
    DrawnItem clipped = b;
    // The clip edge at 640 cuts through kB, which spans 600 to 700, while command and bounds stay
    // equal. Only the clip tells the two apart.
    clipped.clip = {0, 0, 640, 720};
    std::vector<DrawnItem> many{bg};
    // A row of pictures 30 wide, 40 apart, ending at x 1190 and well below kB.
    for (uint32_t i = 0; i < 30; ++i) many.push_back(picture(10 + i, {static_cast<int>(i) * 40, 500, static_cast<int>(i) * 40 + 30, 530}));
    std::vector<DrawnItem> manyPlusOne = many;
    // Moves the 26 later items up one index. Pairing by index alone would mark them as changed,
    // and the last one, many[30], is expected untouched.
    manyPlusOne.insert(manyPlusOne.begin() + 5, b);
    // In "two far apart" a single rectangle round both changes would also take in kB, so the
    // regions have to stay separate.
    Case cases[] = {
        {"nothing changed", {bg, a, b, c}, {bg, a, b, c}, {}, {kA, kB, kC}},
        {"moved", {bg, a, b, c}, {bg, a2, b, c}, {kA, kA2}, {kB, kC}},
        {"recoloured", {bg, a, b, c}, {bg, a, tinted, c}, {kB}, {kA, kC}},
        {"clipped differently", {bg, a, b, c}, {bg, a, clipped, c}, {kB}, {kA, kC}},
        {"added in the middle", {bg, a, c}, {bg, a, b, c}, {kB}, {kA, kC}},
        {"removed from the middle", {bg, a, b, c}, {bg, a, c}, {kB}, {kA, kC}},
        {"added at the end", {bg, a}, {bg, a, c}, {kC}, {kA}},
        {"two far apart", {bg, a, b, c}, {bg, a2, b, picture(4, kC)}, {kA, kA2, kC}, {kB}},
        {"inserted among many", many, manyPlusOne, {kB}, {many[1].bounds, many[30].bounds}},
        // Where they overlap the other one is now in front; apart, the order shows nowhere.
        {"order swapped", {bg, a, over, b}, {bg, over, a, b}, {kA.intersect(kA2)}, {kB}},
    };
    for (const Case& t : cases) {
        Damage d;
        findDamage(t.before, t.now, kW, kH, d);
        ASSERT_FALSE(d.full) << t.what;
        for (const PixelRect& r : t.redrawn) EXPECT_TRUE(covered(d, r)) << t.what;
        for (const PixelRect& r : t.untouched) EXPECT_FALSE(touched(d, r)) << t.what;
    }
}

// The places share only the square from 50 to 60, yet the region has to grow to 10, 10, 400, 300
// in one rectangle.
TEST(FrameDamage, AStretchedPictureInAChangedRegionIsRedrawnWhole) {
    // b overlaps a's old place only at one corner, but cannot be redrawn in part.
    PixelRect stretched{50, 50, 400, 300};
    DrawnItem bg = backdrop(), a = picture(1, kA), s = picture(2, stretched, false), a2 = picture(1, {300, 600, 340, 640});
    Damage d;
    findDamage({bg, a, s}, {bg, a2, s}, kW, kH, d);
    ASSERT_FALSE(d.full);
    EXPECT_TRUE(covered(d, stretched.unite(kA)));
    // The same picture, cut cleanly, only needs the corner.
    DrawnItem plain = picture(2, stretched, true);
    // Reuses d, so the earlier rectangles must be replaced; one left over would still cover the
    // stretched picture and fail the last check.
    findDamage({bg, a, plain}, {bg, a2, plain}, kW, kH, d);
    ASSERT_FALSE(d.full);
    EXPECT_FALSE(covered(d, stretched));
}

// The solid middle hides a change only if the dialog is itself unchanged and each change comes
// before it in the list. Adding or removing a far-off item after it is enough to have the middle
// redrawn.
TEST(FrameDamage, WhatAnUnchangedOpaqueItemCoversAfterTheChangesIsNotRedrawn) {
    // A dialog over a moving picture: only the part of the picture outside the dialog's
    // solid middle shows the move.
    const PixelRect moving{100, 100, 300, 300}, moved{110, 100, 310, 300}, middle{150, 150, 400, 400};
    DrawnItem bg = backdrop(), pic = picture(1, moving), pic2 = picture(1, moved), other = picture(3, {900, 600, 950, 650});
    DrawnItem dialog = picture(2, {140, 140, 410, 410});
    dialog.opaque = middle;
    DrawnItem dialogMoved = dialog;
    // Only the command changes; bounds and opaque area stay equal, which must still count as a
    // changed dialog.
    dialogMoved.cmd.x += 1;
    struct Case {
        const char* what;
        std::vector<DrawnItem> before, now;
        bool middleRedrawn;
    } cases[] = {
        {"the dialog over the move", {bg, pic, dialog}, {bg, pic2, dialog}, false},
        {"and something unchanged after it", {bg, pic, dialog, other}, {bg, pic2, dialog, other}, false},
        {"the dialog under the move", {bg, dialog, pic}, {bg, dialog, pic2}, true},
        {"the dialog itself changed", {bg, pic, dialog}, {bg, pic2, dialogMoved}, true},
        {"something after the dialog added", {bg, pic, dialog}, {bg, pic2, dialog, other}, true},
        {"something after the dialog gone", {bg, pic, dialog, other}, {bg, pic2, dialog}, true},
    };
    const PixelRect inside{160, 160, 290, 290};  // in both pictures' places and in the middle
    for (const Case& t : cases) {
        Damage d;
        findDamage(t.before, t.now, kW, kH, d);
        ASSERT_FALSE(d.full) << t.what;
        EXPECT_EQ(touched(d, inside), t.middleRedrawn) << t.what;
        // Outside the middle the move is always redrawn.
        EXPECT_TRUE(covered(d, {100, 100, 300, 150})) << t.what;
        // With the strip above, this makes up the L of the old place that the middle leaves open.
        EXPECT_TRUE(covered(d, {100, 150, 150, 300})) << t.what;
    }
}

TEST(FrameDamage, WholeRedrawWhenARegionHasNoCleanBaseOrMostChanged) {
    DrawnItem bg = backdrop(), a = picture(1, kA), a2 = picture(1, kA2);
    DrawnItem seeThrough = bg;
    seeThrough.cmd.color.a = 0.5f;
    DrawnItem partBg = bg;
    partBg.cmd.w = static_cast<float>(kW) / 2;
    partBg.bounds = {0, 0, kW / 2, kH};
    DrawnItem clippedBg = bg;
    // Both places of the moving picture lie inside this clip, so a fill that covers just the
    // changed region is still not enough.
    clippedBg.clip = {0, 0, 100, 100};
    // Each covers 840000 of 921600 pixels, about 91 percent.
    DrawnItem big = picture(5, {0, 0, 1200, 700}), big2 = picture(6, {0, 0, 1200, 700});
    struct Case {
        const char* what;
        std::vector<DrawnItem> before, now;
    } cases[] = {
        {"no first fill", {a}, {a2}},
        {"see-through first fill", {seeThrough, a}, {seeThrough, a2}},
        {"first fill short of the output", {partBg, a}, {partBg, a2}},
        {"first fill clipped", {clippedBg, a}, {clippedBg, a2}},
        {"most of the output changed", {bg, big}, {bg, big2}},
        {"an empty frame", {bg, a}, {}},
    };
    for (const Case& t : cases) {
        Damage d;
        // Cleared first so that a true afterwards can only come from findDamage.
        d.full = false;
        findDamage(t.before, t.now, kW, kH, d);
        EXPECT_TRUE(d.full) << t.what;
    }
}

}  // namespace
}  // namespace dk
