/*
 * Paints the banner, the card and the sum gate over the game, from positions that layoutOverlay()
 * works out for the window size. It draws from back to front through the SceneDrawer, so the gate
 * covers whatever was drawn before it. Nothing is kept between calls: the state passed in decides
 * what appears.
 */
#include "platform/sdl/overlay_drawer.h"

#include <cmath>
#include <string>

#include "platform/translation.h"

namespace dk::sdl {

namespace {
SDL_FRect frect(const Rect& r) { return {r.x, r.y, r.w, r.h}; }
const Color kInk{0.357f, 0.227f, 0.161f, 1};
}  // namespace

void drawOverlay(SceneDrawer& d, const OverlayState& s, int w, int h) {
    OverlayLayout l = layoutOverlay(w, h, s.bannerTop);
    const Color white{1, 1, 1, 1};
    // A card takes the banner's place; the two are not drawn together.
    if (s.banner && !s.card) d.drawImage("shell/ad_banner.svg", frect(l.banner), white);
    if (s.card) {
        d.fillRect({0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.12f, 0.14f, 0.18f, 0.85f});
        d.drawImage("shell/ad_card.svg", frect(l.card), white);
        if (s.cardClose) d.drawImage("shell/btn_close.svg", frect(l.close), white);
    }
    if (s.gate) {
        d.fillRect({0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.2f, 0.13f, 0.09f, 0.6f});
        const Rect& p = l.gatePanel;
        d.drawImage("shell/panel.svg", frect(p), white);
        // Text sizes follow the panel's height: a panel 400 px high gives 30 and 68.
        int small = static_cast<int>(std::lround(p.h * 0.075f));
        int big = static_cast<int>(std::lround(p.h * 0.17f));
        // Wrapped inside the panel, for languages that need more words.
        // TRANSLATORS: over a sum and its answer tiles that keep young children from leaving
        // the game; say it briefly.
        d.drawText(tr("For grown-ups: tap the answer"), p.x + p.w / 2, p.y + p.h * 0.17f, small, false, kInk,
                   static_cast<int>(p.w * 0.84f));
        std::string sum = std::to_string(s.gateA) + " + " + std::to_string(s.gateB) + " = ?";
        d.drawText(sum, p.x + p.w / 2, p.y + p.h * 0.38f, big, true, kInk);
        for (int i = 0; i < 4; ++i) {
            Rect t = l.tiles[i];
            Color tint = white;
            // An index outside 0 to 3 leaves all four tiles unpressed.
            if (i == s.gatePressed) {
                // Shrinks the tile about its centre: at 100 px wide, k is 6, so it moves in by 3
                // px on each side and becomes 94 wide. The number below is placed and sized from
                // the shrunken tile and follows it.
                float k = 0.06f * t.w;
                t = {t.x + k / 2, t.y + k / 2, t.w - k, t.h - k};
                tint = {0.85f, 0.85f, 0.85f, 1};
            }
            d.drawImage("shell/gate_tile.svg", frect(t), tint);
            d.drawText(std::to_string(s.gateTiles[i]), t.x + t.w / 2, t.y + t.h * 0.47f, static_cast<int>(std::lround(t.h * 0.5f)),
                       true, kInk);
        }
    }
}

}  // namespace dk::sdl
