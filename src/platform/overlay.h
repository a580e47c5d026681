#pragma once
// What a front end draws over the game: the house-ad banner and card, and the grown-ups'
// gate. Plain data and layout, so every front end hit-tests and draws the same rectangles.

#include "platform/math.h"

namespace dk {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

struct OverlayState {
    bool banner = false;
    bool bannerTop = false;
    bool card = false;
    bool cardClose = false;      ///< the close button shows
    bool gate = false;
    int gateA = 0, gateB = 0;
    int gateTiles[4] = {};
    int gatePressed = -1;        ///< tile held down now, drawn pressed
};

/// Window-pixel rectangles of every overlay part, for a window of w x h pixels.
struct OverlayLayout {
    Rect banner;       ///< full window width, at the bottom (bannerTop: at the top)
    Rect card;         ///< the interstitial card, centred
    Rect close;        ///< its close button, in the card's top-right corner
    Rect gatePanel;
    Rect tiles[4];
};
OverlayLayout layoutOverlay(int w, int h, bool bannerTop = false);

}  // namespace dk
