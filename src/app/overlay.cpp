#include "app/overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/translation.h"

namespace dk {

namespace {
const Color kWhite{1, 1, 1, 1};
const Color kInk{0.357f, 0.227f, 0.161f, 1};

Vec2 centreOf(const Rect& r, float down = 0.5f) { return {r.x + r.w / 2, r.y + r.h * down}; }
int pixels(float v) { return static_cast<int>(std::lround(v)); }

/// The banner strip, or the card over a dimmed game with its close button once it shows.
void appendAds(DrawList& list, const OverlayState& s, const OverlayLayout& l, const Rect& all) {
    if (s.banner && !s.card) list.image("shell/ad_banner.svg", l.banner, kWhite);
    if (!s.card) return;
    list.fill(all, {0.12f, 0.14f, 0.18f, 0.85f});
    list.image("shell/ad_card.svg", l.card, kWhite);
    if (s.cardClose) list.image("shell/btn_close.svg", l.close, kWhite);
}

/// The gate: a panel with the sum, and four number tiles (the one held down drawn pressed).
void appendGate(DrawList& list, const OverlayState& s, const OverlayLayout& l, const Rect& all) {
    list.fill(all, {0.2f, 0.13f, 0.09f, 0.6f});
    const Rect& p = l.gatePanel;
    list.image("shell/panel.svg", p, kWhite);
    // Wrapped inside the panel, for languages that need more words.
    // TRANSLATORS: over a sum and its answer tiles that keep young children from leaving
    // the game; say it briefly.
    list.text(tr("For grown-ups: tap the answer"), centreOf(p, 0.17f), pixels(p.h * 0.075f), false, kInk,
              pixels(p.w * 0.84f));
    std::string sum = std::to_string(s.gateA) + " + " + std::to_string(s.gateB) + " = ?";
    list.text(sum, centreOf(p, 0.38f), pixels(p.h * 0.17f), true, kInk);
    for (int i = 0; i < 4; ++i) {
        Rect t = l.tiles[i];
        Color tint = kWhite;
        if (i == s.gatePressed) {
            float k = 0.06f * t.w;
            t = {t.x + k / 2, t.y + k / 2, t.w - k, t.h - k};
            tint = {0.85f, 0.85f, 0.85f, 1};
        }
        list.image("shell/gate_tile.svg", t, tint);
        list.text(std::to_string(s.gateTiles[i]), centreOf(t, 0.47f), pixels(t.h * 0.5f), true, kInk);
    }
}
}  // namespace

OverlayLayout layoutOverlay(int wi, int hi, bool bannerTop) {
    float w = static_cast<float>(wi), h = static_cast<float>(hi);
    OverlayLayout l;
    // Adaptive banner: as wide as the output, as tall as the art's proportions give, but never
    // more than an eighth of the output's height.
    constexpr float kBannerAspect = 1780.0f / 130.0f;
    float bw = w, bh = w / kBannerAspect;
    if (bh > h / 8) {
        bh = h / 8;
        bw = bh * kBannerAspect;
    }
    l.banner = {(w - bw) / 2, bannerTop ? 0 : h - bh, bw, bh};

    constexpr float kCardAspect = 1200.0f / 750.0f;
    float cw = std::min(w * 0.92f, h * 0.92f * kCardAspect), ch = cw / kCardAspect;
    l.card = {(w - cw) / 2, (h - ch) / 2, cw, ch};
    float cs = ch * 0.17f;  // large: an easy target for a grown-up's thumb
    l.close = {l.card.x + cw - cs - ch * 0.03f, l.card.y + ch * 0.03f, cs, cs};

    constexpr float kPanelAspect = 10.0f / 6.4f;
    float pw = std::min(w * 0.8f, h * 0.8f * kPanelAspect), ph = pw / kPanelAspect;
    l.gatePanel = {(w - pw) / 2, (h - ph) / 2, pw, ph};
    float ts = ph * 0.26f, gap = ts * 0.25f;
    float rowW = ts * 4 + gap * 3;
    for (int i = 0; i < 4; ++i)
        l.tiles[i] = {l.gatePanel.x + (pw - rowW) / 2 + static_cast<float>(i) * (ts + gap), l.gatePanel.y + ph * 0.58f, ts, ts};
    return l;
}

void appendOverlay(DrawList& list, const OverlayState& state) {
    OverlayLayout l = layoutOverlay(list.outW, list.outH, state.bannerTop);
    Rect all{0, 0, static_cast<float>(list.outW), static_cast<float>(list.outH)};
    appendAds(list, state, l, all);
    if (state.gate) appendGate(list, state, l, all);
}

}  // namespace dk
