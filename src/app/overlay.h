#pragma once
// What the front end shows over the game: the house-ad banner and card, and the grown-ups'
// gate. Plain data, a layout in output pixels (the front end hit-tests taps against it) and
// the draw-list commands that show it, the same on every front end.

#include "platform/draw_list.h"
#include "platform/math.h"

namespace dk {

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

/// Output-pixel rectangles of every overlay part, for an output of w x h pixels.
struct OverlayLayout {
    Rect banner;       ///< full output width, at the bottom (bannerTop: at the top)
    Rect card;         ///< the interstitial card, centred
    Rect close;        ///< its close button, in the card's top-right corner
    Rect gatePanel;
    Rect tiles[4];
};
OverlayLayout layoutOverlay(int w, int h, bool bannerTop = false);

/// Appends what `state` shows, over the whole output of list.outW x list.outH pixels.
void appendOverlay(DrawList& list, const OverlayState& state);

}  // namespace dk
