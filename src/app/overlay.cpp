// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/overlay.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/corner_overlay.h"
#include "app/grown_up_gate.h"
#include "platform/translation.h"

namespace dk {

static_assert(kGateErase == GrownUpGate::kErase, "the pad and the gate name the same erase key");

namespace {
const Color kWhite{1, 1, 1, 1};
const Color kInk{0.357f, 0.227f, 0.161f, 1};
const Color kDim{0.55f, 0.55f, 0.55f, 1};    // the pad while it is shut
const Color kSlot{1, 0.94f, 0.78f, 1};       // the answer's slots, warmer than the keys
const Color kPaused{0.75f, 0.25f, 0.2f, 1};  // the seconds left, in red

// The overlay's pictures (overlayPictures() lists them all).
constexpr const char* kBanner = "shell/ad_banner.svg";
constexpr const char* kCard = "shell/ad_card.svg";
constexpr const char* kClose = "shell/btn_close.svg";
constexpr const char* kPanel = "shell/panel.svg";
constexpr const char* kTile = "shell/gate_tile.svg";
constexpr const char* kHoldDot = "shell/hold_dot.svg";

Vec2 centreOf(const Rect& r, float down = 0.5f) { return {r.x + r.w / 2, r.y + r.h * down}; }
int pixels(float v) { return static_cast<int>(std::lround(v)); }

/// The banner strip, unless the card hides it.
void appendBanner(DrawList& list, const OverlayState& s, const OverlayLayout& l) {
    if (s.banner && !s.card) list.image(kBanner, l.banner, kWhite);
}

/// The card over a dimmed game, with its close button once it shows.
void appendCard(DrawList& list, const OverlayState& s, const OverlayLayout& l, const Rect& all) {
    if (!s.card) return;
    list.fill(all, {0.12f, 0.14f, 0.18f, 0.85f});
    list.image(kCard, l.card, kWhite);
    if (s.cardClose) list.image(kClose, l.close, kWhite);
}

/// A rectangle moved sideways by `dx`.
Rect shifted(Rect r, float dx) {
    r.x += dx;
    return r;
}

/// The gate: a panel with the line for grown-ups, the product and the answer's two slots on
/// the left, the number pad on the right (the key held down drawn pressed). While the pause
/// after a wrong answer runs, the seconds left stand in for the product and the pad is dimmed.
void appendGate(DrawList& list, const OverlayState& s, const OverlayLayout& l, const Rect& all) {
    list.fill(all, {0.2f, 0.13f, 0.09f, 0.6f});
    const float dx = s.gateShake * l.gatePanel.w;
    const Rect p = shifted(l.gatePanel, dx);
    list.image(kPanel, p, kWhite);
    // Wrapped inside the panel, for languages that need more words.
    const Rect line = shifted(l.gateLine, dx);
    // TRANSLATORS: over a multiplication and a number pad on which a grown-up types its
    // answer; it keeps young children from leaving the game. Say it briefly.
    list.text(tr("For grown-ups: type the answer"), centreOf(line), pixels(l.lineFont), false, kInk, pixels(line.w));
    const bool paused = s.gatePause > 0;
    const Vec2 ask = centreOf(shifted(l.gateAsk, dx));
    if (paused) list.text(std::to_string(s.gatePause), ask, pixels(l.askFont), true, kPaused);
    else list.text(std::to_string(s.gateA) + " \xC3\x97 " + std::to_string(s.gateB), ask, pixels(l.askFont), true, kInk);
    for (int i = 0; i < 2; ++i) {
        Rect slot = shifted(l.slots[i], dx);
        list.image(kTile, slot, paused ? kDim : kSlot);
        if (i < static_cast<int>(s.gateTyped.size()))
            list.text(s.gateTyped.substr(static_cast<size_t>(i), 1), centreOf(slot, 0.47f), pixels(slot.h * 0.55f), true, kInk);
    }
    for (int k = 0; k < kGateKeys; ++k) {
        Rect t = shifted(l.keys[k], dx);
        Color tint = paused ? kDim : kWhite;
        if (k == s.gatePressed && !paused) {
            float d = 0.06f * t.w;
            t = {t.x + d / 2, t.y + d / 2, t.w - d, t.h - d};
            tint = {0.85f, 0.85f, 0.85f, 1};
        }
        list.image(kTile, t, tint);
        // The erase key shows an arrow with a cross, in the regular face (the bold one lacks it).
        if (k == kGateErase) list.text("\xE2\x8C\xAB", centreOf(t, 0.5f), pixels(t.h * 0.5f), false, kInk);
        else list.text(std::to_string(k), centreOf(t, 0.47f), pixels(t.h * 0.5f), true, kInk);
    }
    list.image("shell/btn_close.svg", shifted(l.gateClose, dx), kWhite);
}
/// The policy's copy: a panel over a dimmed game, the title in bold, the paragraphs wrapped
/// under it, the close button in the corner.
void appendSheet(DrawList& list, const OverlayState& s, const OverlayLayout& l, const Rect& all) {
    list.fill(all, {0.2f, 0.13f, 0.09f, 0.6f});
    list.image(kPanel, l.sheetPanel, kWhite);
    list.text(s.sheetTitle, centreOf(l.sheetTitle), pixels(l.sheetTitleFont), true, kInk, pixels(l.sheetTitle.w));
    list.text(s.sheetBody, centreOf(l.sheetBody), pixels(l.sheetBodyFont), false, kInk, pixels(l.sheetBody.w));
    list.image(kClose, l.sheetClose, kWhite);
}
/// The leave chord's hold: a ring of dots round the middle of the output, lit one after the
/// other as the seconds pass, so a grown-up knows to keep holding.
void appendLeaveRing(DrawList& list, float held, const Rect& ring) {
    constexpr int kDots = 24;
    constexpr float kPi = 3.14159265f;
    const float radius = ring.w / 2, dot = ring.w * 0.11f;
    const Vec2 c = centreOf(ring);
    const int lit = static_cast<int>(std::floor(held * kDots + 0.001f));
    for (int i = 0; i < kDots; ++i) {
        // Clockwise from the top, as a clock's hand goes.
        float a = 2 * kPi * static_cast<float>(i) / kDots;
        Vec2 at{c.x + (radius - dot / 2) * std::sin(a), c.y - (radius - dot / 2) * std::cos(a)};
        Color tint = i < lit ? kWhite : Color{0.45f, 0.45f, 0.45f, 0.55f};
        list.image(kHoldDot, {at.x - dot / 2, at.y - dot / 2, dot, dot}, tint);
    }
}
}  // namespace

const std::vector<std::string>& overlayPictures() {
    static const std::vector<std::string> pictures{kBanner, kCard, kClose, kPanel, kTile, kHoldDot};
    return pictures;
}

std::vector<std::string> withOverlayPictures(std::vector<std::string> scene) {
    for (const auto* list : {&overlayPictures(), &cornerPictures()})
        for (const std::string& p : *list)
            if (std::find(scene.begin(), scene.end(), p) == scene.end()) scene.push_back(p);
    return scene;
}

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

    // The gate: the panel as large as fits (a grown-up's finger on a phone-sized page still
    // finds each key), the pad a 3 x 4 grid: 1 2 3 / 4 5 6 / 7 8 9 / erase 0.
    const bool tall = h > w;
    const float aspect = tall ? 6.4f / 10.0f : 10.0f / 6.4f;
    float pw = std::min(w * (tall ? 0.92f : 0.9f), h * (tall ? 0.92f : 0.9f) * aspect), ph = pw / aspect;
    const Rect& p = l.gatePanel = {(w - pw) / 2, (h - ph) / 2, pw, ph};
    // Lying: line across the top, product and slots on the left, pad on the right.
    // Standing: line, product, slots and pad one under the other.
    const float unit = tall ? pw / (10.0f / 6.4f) * 1.15f : ph;  // the panel's short side, as type sizes go
    const float key = tall ? ph * 0.1f : ph * 0.14f, gap = key * 0.18f;
    const Vec2 askAt = tall ? Vec2{p.x + pw * 0.5f, p.y + ph * 0.26f} : Vec2{p.x + pw * 0.3f, p.y + ph * 0.45f};
    const float slot = tall ? ph * 0.1f : ph * 0.2f;
    const float slotsY = tall ? p.y + ph * 0.33f : p.y + ph * 0.62f;
    const float padCx = tall ? p.x + pw * 0.5f : p.x + pw * 0.72f, padY = tall ? p.y + ph * 0.47f : p.y + ph * 0.27f;
    const float lineH = unit * 0.22f;
    l.gateLine = {p.x + pw * 0.08f, p.y + (tall ? ph * 0.11f : ph * 0.17f) - lineH / 2, pw * 0.84f, lineH};
    // Lying, the line must stay one line in every language, clear of the pad under it.
    l.lineFont = unit * (tall ? 0.075f : 0.066f);
    l.askFont = unit * 0.17f;
    l.gateAsk = {askAt.x - pw * 0.2f, askAt.y - l.askFont, pw * 0.4f, l.askFont * 2};
    const float padX = padCx - (3 * key + 2 * gap) / 2;
    auto cell = [&](int col, int row) {
        return Rect{padX + static_cast<float>(col) * (key + gap), padY + static_cast<float>(row) * (key + gap), key, key};
    };
    for (int d = 1; d <= 9; ++d) l.keys[d] = cell((d - 1) % 3, (d - 1) / 3);
    l.keys[kGateErase] = cell(0, 3);
    l.keys[0] = cell(1, 3);
    for (int i = 0; i < 2; ++i) l.slots[i] = {askAt.x + (static_cast<float>(i) - 1) * (slot + gap) + gap / 2, slotsY, slot, slot};
    // The close button as every panel has it, straddling the top-right corner so that it
    // crowds neither the line nor the pad.
    const float gc = std::min(pw, ph) * 0.14f;
    l.gateClose = {p.x + pw - gc * 0.75f, p.y - gc * 0.25f, gc, gc};

    // The policy's copy: as large as the output allows, the close button a grown-up's thumb
    // wide, inside the panel art's rim (about 7 % of its short side). The text's type is sized
    // by the area it has, so that the same words fill it whichever way the screen is held.
    const float sw = w * 0.94f, sh = h * 0.92f, shortSide = std::min(sw, sh);
    const Rect& sp = l.sheetPanel = {(w - sw) / 2, (h - sh) / 2, sw, sh};
    const float cb = shortSide * 0.11f, rim = shortSide * 0.075f;
    l.sheetClose = {sp.x + sw - cb - rim, sp.y + rim, cb, cb};
    const float margin = rim + shortSide * 0.04f, top = sp.y + rim + shortSide * 0.01f;
    l.sheetTitleFont = std::min(shortSide * 0.045f, sw * 0.032f);
    l.sheetTitle = {sp.x + margin + cb, top, sw - 2 * (margin + cb), l.sheetTitleFont * 2.6f};
    const float bodyTop = l.sheetTitle.y + l.sheetTitle.h + shortSide * 0.01f;
    l.sheetBody = {sp.x + margin, bodyTop, sw - 2 * margin, sp.y + sh - rim - shortSide * 0.02f - bodyTop};
    l.sheetBodyFont = std::max(11.0f, std::min(shortSide * 0.032f, 0.028f * std::sqrt(l.sheetBody.w * l.sheetBody.h)));

    const float ring = std::min(w, h) * 0.3f;
    l.leaveRing = {(w - ring) / 2, (h - ring) / 2, ring, ring};
    return l;
}

void appendOverlay(DrawList& list, const OverlayState& state) {
    OverlayLayout l = layoutOverlay(list.outW, list.outH, state.bannerTop);
    Rect all{0, 0, static_cast<float>(list.outW), static_cast<float>(list.outH)};
    appendBanner(list, state, l);
    if (state.lock) appendLock(list, state.lockRect, state.lockHold);
    if (state.corner)
        appendCorner(list, state.cornerView,
                     layoutCorner(list.outW, list.outH, state.cornerView.lines.size(), !state.cornerView.lockedNote.empty()));
    if (state.closed) appendClosed(list, layoutClosed(list.outW, list.outH), state.closedLine, state.lockHold);
    // The card takes the pointer before the corner does: it shows over it.
    appendCard(list, state, l, all);
    if (state.gate) appendGate(list, state, l, all);
    if (state.sheet) appendSheet(list, state, l, all);
    if (state.leaveHeld > 0) appendLeaveRing(list, state.leaveHeld, l.leaveRing);
}

}  // namespace dk
