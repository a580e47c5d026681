#include "platform/overlay.h"

#include <algorithm>

namespace dk {

OverlayLayout layoutOverlay(int wi, int hi, bool bannerTop) {
    float w = static_cast<float>(wi), h = static_cast<float>(hi);
    OverlayLayout l;
    // Adaptive banner: as wide as the window, as tall as the art's proportions give, but never
    // more than an eighth of the window's height.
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

}  // namespace dk
