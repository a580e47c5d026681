// The overlay as draw-list commands: which parts show for which state, and that every part is
// drawn exactly where the front end hit-tests taps on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/overlay.h"

namespace dk {
namespace {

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

DrawList overlayList(const OverlayState& s, int w = 1280, int h = 720) {
    DrawList list;
    list.outW = w;
    list.outH = h;
    appendOverlay(list, s);
    return list;
}

OverlayState gateAsking(int a, int b, std::vector<int> tiles) {
    OverlayState s;
    s.gate = true;
    s.gateA = a;
    s.gateB = b;
    for (int i = 0; i < 4; ++i) s.gateTiles[i] = tiles[static_cast<size_t>(i)];
    return s;
}

const DrawCmd& image(const DrawList& list, const std::string& name, int nth = 0) {
    for (const DrawCmd& c : list.cmds)
        if (c.kind == DrawKind::Image && list.str(c) == name && nth-- == 0) return c;
    ADD_FAILURE() << "no " << name;
    static DrawCmd none;
    return none;
}

void expectOver(const DrawCmd& c, const Rect& r, const char* what) {
    EXPECT_FLOAT_EQ(c.x, r.x + r.w / 2) << what;
    EXPECT_FLOAT_EQ(c.y, r.y + r.h / 2) << what;
    EXPECT_FLOAT_EQ(c.w, r.w) << what;
    EXPECT_FLOAT_EQ(c.h, r.h) << what;
}

TEST(OverlayCommands, EachStateShowsItsParts) {
    const std::string tile = "shell/gate_tile.svg";
    OverlayState banner;
    banner.banner = true;
    OverlayState cardOverBanner = banner;
    cardOverBanner.card = true;
    OverlayState cardWithClose = cardOverBanner;
    cardWithClose.cardClose = true;
    OverlayState gate = gateAsking(3, 4, {6, 7, 9, 5});
    OverlayState gateOverBanner = gate;
    gateOverBanner.banner = true;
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
        {"gate", gate, {"shell/panel.svg", tile, tile, tile, tile}, {"For grown-ups: tap the answer", "3 + 4 = ?", "6", "7", "9", "5"}, 1},
        {"gate over the banner", gateOverBanner, {"shell/ad_banner.svg", "shell/panel.svg", tile, tile, tile, tile},
         {"For grown-ups: tap the answer", "3 + 4 = ?", "6", "7", "9", "5"}, 1},
    };
    for (const Case& c : cases) {
        Drawn d = drawn(overlayList(c.state));
        EXPECT_EQ(d.images, c.images) << c.what;
        EXPECT_EQ(d.texts, c.texts) << c.what;
        EXPECT_EQ(d.fills, c.fills) << c.what;
    }
}

TEST(OverlayCommands, PartsAreDrawnWhereTheTapsGo) {
    struct Case {
        int w, h;
        bool bannerTop;
    } cases[] = {{1280, 720, false}, {1000, 1000, true}, {2400, 800, false}, {844, 390, true}};
    for (const Case& c : cases) {
        OverlayLayout l = layoutOverlay(c.w, c.h, c.bannerTop);
        OverlayState ads;
        ads.banner = true;
        ads.bannerTop = c.bannerTop;
        DrawList banner = overlayList(ads, c.w, c.h);
        expectOver(image(banner, "shell/ad_banner.svg"), l.banner, "banner");
        EXPECT_FLOAT_EQ(l.banner.y, c.bannerTop ? 0 : c.h - l.banner.h);
        ads.card = ads.cardClose = true;
        DrawList card = overlayList(ads, c.w, c.h);
        expectOver(image(card, "shell/ad_card.svg"), l.card, "card");
        expectOver(image(card, "shell/btn_close.svg"), l.close, "close");

        const std::vector<int> numbers = {7, 8, 6, 9};
        DrawList gate = overlayList(gateAsking(2, 5, numbers), c.w, c.h);
        expectOver(image(gate, "shell/panel.svg"), l.gatePanel, "panel");
        for (int i = 0; i < 4; ++i) {
            const DrawCmd& t = image(gate, "shell/gate_tile.svg", i);
            expectOver(t, l.tiles[i], "tile");
            // The tile's number sits on it.
            const DrawCmd& digit = gate.cmds[static_cast<size_t>(&t - gate.cmds.data()) + 1];
            ASSERT_EQ(digit.kind, DrawKind::Text);
            EXPECT_EQ(gate.str(digit), std::to_string(numbers[static_cast<size_t>(i)]));
            EXPECT_TRUE(l.tiles[i].contains({digit.x, digit.y})) << c.w << "x" << c.h << " tile " << i;
        }
    }
}

TEST(OverlayCommands, AHeldTileIsDrawnPressed) {
    OverlayState s = gateAsking(1, 1, {2, 3, 4, 5});
    OverlayLayout l = layoutOverlay(1280, 720);
    for (int pressed = 0; pressed < 4; ++pressed) {
        s.gatePressed = pressed;
        DrawList list = overlayList(s);
        for (int i = 0; i < 4; ++i) {
            const DrawCmd& t = image(list, "shell/gate_tile.svg", i);
            const Rect& r = l.tiles[i];
            EXPECT_FLOAT_EQ(t.x, r.x + r.w / 2) << "stays centred";
            EXPECT_FLOAT_EQ(t.y, r.y + r.h / 2) << "stays centred";
            if (i == pressed) {
                EXPECT_NEAR(t.w, r.w * 0.94f, 1e-3f) << "smaller";
                EXPECT_LT(t.color.r, 0.9f) << "darker";
            } else {
                EXPECT_FLOAT_EQ(t.w, r.w);
                EXPECT_EQ(t.color, (Color{1, 1, 1, 1}));
            }
        }
    }
}

}  // namespace
}  // namespace dk
