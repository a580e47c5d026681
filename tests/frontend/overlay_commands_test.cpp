// SPDX-License-Identifier: GPL-3.0-or-later
// The overlay as draw-list commands: which parts show for which state, and that every part is
// drawn exactly where the front end hit-tests taps on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/overlay.h"

namespace dk {
namespace {

// A draw list sorted by kind. The order within the pictures and within the texts is kept, but not
// how the two were interleaved; tests that care about that look at the commands themselves.
struct Drawn {
    std::vector<std::string> images, texts;
    int fills = 0;
};

Drawn drawn(const DrawList& list) {
    Drawn d;
    for (const DrawCmd& c : list.cmds) {
        if (c.kind == DrawKind::Image) d.images.push_back(list.str(c));
        else if (c.kind == DrawKind::Text) d.texts.push_back(list.str(c));
        else if (c.kind == DrawKind::Fill) ++d.fills;
    }
    return d;
}

// The size reaches appendOverlay only through the list, so outW and outH have to be set before the
// call.
DrawList overlayList(const OverlayState& s, int w = 1280, int h = 720) {
    DrawList list;
    list.outW = w;
    list.outH = h;
    appendOverlay(list, s);
    return list;
}

// Sets only what the question needs; shake and pressed key keep their defaults, and tests that
// want them set them on the result.
OverlayState gateAsking(int a, int b, std::string typed = "", int pause = 0) {
    OverlayState s;
    s.gate = true;
    s.gateA = a;
    s.gateB = b;
    s.gateTyped = std::move(typed);
    s.gatePause = pause;
    return s;
}

/// The pad's pictures and labels in drawing order: keys 0..9, then erase.
const std::vector<std::string> kPadLabels = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "\xE2\x8C\xAB"};

template <typename T> std::vector<T> joined(std::vector<T> a, const std::vector<T>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Finds the nth picture of that name, counting from 0. The countdown stands last in the condition,
// so only pictures with the right name use it up. The result points into list.cmds, so the list
// must outlive it; callers also use its address to work out its position.
const DrawCmd& image(const DrawList& list, const std::string& name, int nth = 0) {
    for (const DrawCmd& c : list.cmds)
        if (c.kind == DrawKind::Image && list.str(c) == name && nth-- == 0) return c;
    // Records the failure without ending the test, so a reference still has to be returned; the
    // static command stays valid after the call.
    ADD_FAILURE() << "no " << name;
    static DrawCmd none;
    return none;
}

// Commands are placed by their centre and rectangles by their top left corner: a rectangle at x
// 100 with width 40 is drawn at x 120.
void expectOver(const DrawCmd& c, const Rect& r, const char* what) {
    EXPECT_FLOAT_EQ(c.x, r.x + r.w / 2) << what;
    EXPECT_FLOAT_EQ(c.y, r.y + r.h / 2) << what;
    EXPECT_FLOAT_EQ(c.w, r.w) << what;
    EXPECT_FLOAT_EQ(c.h, r.h) << what;
}

// Pictures and texts are compared as whole lists, so an extra part, a missing one or a changed
// drawing order fails as well.
TEST(OverlayCommands, EachStateShowsItsParts) {
    const std::string tile = "shell/gate_tile.svg";
    OverlayState banner;
    banner.banner = true;
    OverlayState cardOverBanner = banner;
    cardOverBanner.card = true;
    OverlayState cardWithClose = cardOverBanner;
    cardWithClose.cardClose = true;
    OverlayState gate = gateAsking(7, 8);
    OverlayState gateOverBanner = gate;
    gateOverBanner.banner = true;
    OverlayState leaving;
    leaving.leaveHeld = 0.5f;
    const std::string line = "For grown-ups: type the answer";
    // The panel, two answer slots, eleven pad keys, the close button.
    const std::vector<std::string> gateImages =
        joined(joined({"shell/panel.svg", tile, tile}, std::vector<std::string>(11, tile)), {"shell/btn_close.svg"});
    struct Case {
        const char* what;
        OverlayState state;
        std::vector<std::string> images, texts;
        int fills;
    } cases[] = {
        {"nothing", {}, {}, {}, 0},
        {"banner", banner, {"shell/ad_banner.svg"}, {}, 0},
        {"the card hides the banner and dims the game", cardOverBanner, {"shell/ad_card.svg"}, {}, 1},
        {"card with its close button", cardWithClose, {"shell/ad_card.svg", "shell/btn_close.svg"}, {}, 1},
        {"gate", gate, gateImages, joined({line, "7 \xC3\x97 8"}, kPadLabels), 1},
        {"gate over the banner", gateOverBanner, joined({"shell/ad_banner.svg"}, gateImages), joined({line, "7 \xC3\x97 8"}, kPadLabels),
         1},
        {"one digit typed shows in the first slot", gateAsking(7, 8, "5"), gateImages, joined({line, "7 \xC3\x97 8", "5"}, kPadLabels), 1},
        {"while the pad is shut the seconds left stand in for the product", gateAsking(7, 8, "", 9), gateImages,
         joined({line, "9"}, kPadLabels), 1},
        {"the leave chord's ring of dots while it is held", leaving, std::vector<std::string>(24, "shell/hold_dot.svg"), {}, 0},
    };
    // The list is checked both ways: each picture drawn must be listed, and each one listed must
    // be drawn by some case. A new overlay picture therefore needs an entry in overlayPictures()
    // and a case here that shows it.
    std::vector<std::string> listed = overlayPictures();
    std::vector<std::string> seen;
    for (const Case& c : cases) {
        Drawn d = drawn(overlayList(c.state));
        EXPECT_EQ(d.images, c.images) << c.what;
        EXPECT_EQ(d.texts, c.texts) << c.what;
        EXPECT_EQ(d.fills, c.fills) << c.what;
        // A page fetches the listed pictures ahead: whatever a state draws is among them.
        for (const std::string& image : d.images) {
            EXPECT_NE(std::find(listed.begin(), listed.end(), image), listed.end()) << c.what << ": " << image << " is not listed";
            seen.push_back(image);
        }
    }
    for (const std::string& image : listed) EXPECT_NE(std::find(seen.begin(), seen.end(), image), seen.end()) << image << " is never drawn";
}

// The expected places come from layoutOverlay() and the drawn ones from the commands, over wide,
// square and tall pages with the banner at either edge. If drawing and layout drift apart, a tap
// lands beside the part it was meant for.
TEST(OverlayCommands, PartsAreDrawnWhereTheTapsGo) {
    struct Case {
        int w, h;
        bool bannerTop;
    } cases[] = {{1280, 720, false}, {1000, 1000, true}, {2400, 800, false}, {844, 390, true}, {390, 844, false}};
    for (const Case& c : cases) {
        OverlayLayout l = layoutOverlay(c.w, c.h, c.bannerTop);
        OverlayState ads;
        ads.banner = true;
        ads.bannerTop = c.bannerTop;
        DrawList banner = overlayList(ads, c.w, c.h);
        expectOver(image(banner, "shell/ad_banner.svg"), l.banner, "banner");
        EXPECT_FLOAT_EQ(l.banner.y, c.bannerTop ? 0 : static_cast<float>(c.h) - l.banner.h);
        // The banner flag stays set; the card takes its place all the same.
        ads.card = ads.cardClose = true;
        DrawList card = overlayList(ads, c.w, c.h);
        expectOver(image(card, "shell/ad_card.svg"), l.card, "card");
        expectOver(image(card, "shell/btn_close.svg"), l.close, "close");

        // Two typed digits fill both slots, so each slot's tile is followed by a text. The digits
        // need not fit the question, since the overlay draws what the state holds.
        DrawList gate = overlayList(gateAsking(2, 5, "14"), c.w, c.h);
        expectOver(image(gate, "shell/panel.svg"), l.gatePanel, "panel");
        for (int i = 0; i < 2; ++i) {
            // Slots and keys share one picture and are told apart by drawing order: tiles 0 and 1
            // are the slots, and key k is tile 2 + k.
            const DrawCmd& slot = image(gate, "shell/gate_tile.svg", i);
            expectOver(slot, l.slots[i], "slot");
            // Subtracting the start of the array turns the reference into an index, and the next
            // command must be the digit. Drawn straight after its tile, it lies on top of it.
            const DrawCmd& digit = gate.cmds[static_cast<size_t>(&slot - gate.cmds.data()) + 1];
            ASSERT_EQ(digit.kind, DrawKind::Text);
            EXPECT_EQ(gate.str(digit), std::string(1, "14"[i]));
        }
        for (int k = 0; k < kGateKeys; ++k) {
            const DrawCmd& t = image(gate, "shell/gate_tile.svg", 2 + k);
            expectOver(t, l.keys[k], "key");
            // The key's label sits on it.
            const DrawCmd& label = gate.cmds[static_cast<size_t>(&t - gate.cmds.data()) + 1];
            ASSERT_EQ(label.kind, DrawKind::Text);
            EXPECT_EQ(gate.str(label), kPadLabels[static_cast<size_t>(k)]);
            EXPECT_TRUE(l.keys[k].contains({label.x, label.y})) << c.w << "x" << c.h << " key " << k;
            // Keys are apart from each other and inside the panel.
            const Rect &key = l.keys[k], &p = l.gatePanel;
            EXPECT_TRUE(key.x >= p.x && key.y >= p.y && key.x + key.w <= p.x + p.w && key.y + key.h <= p.y + p.h)
                << c.w << "x" << c.h << " key " << k;
            for (int j = 0; j < k; ++j) {
                const Rect &a = l.keys[k], &b = l.keys[j];
                // Two rectangles are apart if one ends before the other begins on at least one
                // axis; touching edges are allowed. Comparing only with earlier keys checks each
                // pair once.
                EXPECT_TRUE(a.x >= b.x + b.w || b.x >= a.x + a.w || a.y >= b.y + b.h || b.y >= a.y + a.h)
                    << c.w << "x" << c.h << " keys " << j << " and " << k << " overlap";
            }
        }
    }
}

TEST(OverlayCommands, GateKeysAreFingerSizedOnAPhoneSizedPageHeldEitherWay) {
    // Page sizes in CSS pixels of small phones, both ways up; a fingertip wants about 44.
    for (auto [w, h] : {std::pair{667, 375}, std::pair{375, 667}, std::pair{844, 390}, std::pair{390, 844}}) {
        OverlayLayout l = layoutOverlay(w, h);
        for (const Rect& k : l.keys) {
            EXPECT_GE(k.w, 44) << w << "x" << h;
            EXPECT_GE(k.h, 44) << w << "x" << h;
        }
        // Large keys must not be bought by letting the panel run off the right or bottom edge of
        // the page.
        EXPECT_LE(l.gatePanel.x + l.gatePanel.w, w) << w << "x" << h;
        EXPECT_LE(l.gatePanel.y + l.gatePanel.h, h) << w << "x" << h;
    }
}

TEST(OverlayCommands, ThePanelShakesAsAWholeWhileTheTapAreasStay) {
    OverlayLayout l = layoutOverlay(1280, 720);
    OverlayState s = gateAsking(3, 4);
    s.gateShake = 0.03f;
    DrawList list = overlayList(s);
    // The shake is a fraction of the panel's width, so 0.03 moves everything by 3 % of it. The
    // keys below must shift by this same distance, not by 3 % of their own width, or they would
    // slide about on the panel.
    const float dx = 0.03f * l.gatePanel.w;
    const DrawCmd& panel = image(list, "shell/panel.svg");
    EXPECT_FLOAT_EQ(panel.x, l.gatePanel.x + l.gatePanel.w / 2 + dx);
    for (int k = 0; k < kGateKeys; ++k)
        EXPECT_FLOAT_EQ(image(list, "shell/gate_tile.svg", 2 + k).x, l.keys[k].x + l.keys[k].w / 2 + dx) << k;
}

TEST(OverlayCommands, AHeldKeyIsDrawnPressedAndTheShutPadDimmed) {
    OverlayLayout l = layoutOverlay(1280, 720);
    struct Case {
        // Key 0 is pressed in the first row, so 0 must count as a real key and not as "none". The
        // last row holds a key while the pad is shut.
        int pressed, pause;
    } cases[] = {{0, 0}, {5, 0}, {kGateErase, 0}, {5, 3}};
    for (const Case& c : cases) {
        OverlayState s = gateAsking(1, 1, "", c.pause);
        s.gatePressed = c.pressed;
        DrawList list = overlayList(s);
        for (int k = 0; k < kGateKeys; ++k) {
            const DrawCmd& t = image(list, "shell/gate_tile.svg", 2 + k);
            const Rect& r = l.keys[k];
            EXPECT_FLOAT_EQ(t.x, r.x + r.w / 2) << "stays centred";
            EXPECT_FLOAT_EQ(t.y, r.y + r.h / 2) << "stays centred";
            // The pause is looked at first, as it outranks the press: in the last row key 5 keeps
            // its full size and is dimmed like the others.
            if (c.pause > 0) {
                EXPECT_FLOAT_EQ(t.w, r.w) << "a shut pad shows no press";
                EXPECT_LT(t.color.r, 0.7f) << "dimmed";
            } else if (k == c.pressed) {
                // A key 100 wide is drawn 94 wide, shrinking evenly around its centre, while its
                // tap area keeps the full width. The small tolerance allows for rounding.
                EXPECT_NEAR(t.w, r.w * 0.94f, 1e-3f) << "smaller";
                EXPECT_LT(t.color.r, 0.9f) << "darker";
            } else {
                EXPECT_FLOAT_EQ(t.w, r.w);
                // Plain white leaves the picture's own colours unchanged, so only the held key may
                // look different.
                EXPECT_EQ(t.color, (Color{1, 1, 1, 1}));
            }
        }
    }
}

}  // namespace
}  // namespace dk
