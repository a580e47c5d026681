// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the front end shows over the game: the house-ad banner and card, the grown-ups'
// gate with its number pad, the main menu's lock, the grown-ups' corner and the "kitchen is
// closed" screen (app/corner_overlay.h), and the privacy policy's own copy (app/policy_sheet.h). Plain data, a layout in output pixels (the
// front end hit-tests taps against it) and the draw-list commands that show it, the same on every front end.

#include <string>
#include <vector>

#include "app/corner_overlay.h"
#include "platform/draw_list.h"
#include "platform/math.h"

namespace dk {

struct OverlayState {
    bool banner = false;
    bool bannerTop = false;
    bool card = false;
    bool cardClose = false;  ///< the close button shows
    bool gate = false;
    int gateA = 0, gateB = 0;  ///< the product asked
    std::string gateTyped;     ///< the answer's digits typed so far
    int gatePause = 0;         ///< whole seconds left of the pause after a wrong answer (0: none)
    float gateShake = 0;       ///< the panel's sideways shake, in panel widths
    int gatePressed = -1;      ///< pad key held down now, drawn pressed
    float leaveHeld = 0;       ///< the leave chord's hold, 0..1: a ring that fills (0: none)
    bool sheet = false;        ///< the privacy policy's copy, over everything
    std::string sheetTitle, sheetBody;
    bool lock = false;  ///< the main menu's lock button, at lockRect
    Rect lockRect;
    float lockHold = 0;   ///< 0..1 of the hold that opens the gate in kiosk mode
    bool closed = false;  ///< the play time is up: the kitchen is closed
    std::string closedLine;
    bool corner = false;  ///< the grown-ups' corner
    CornerView cornerView;
};

/// The gate's pad: keys 0..9 are the digits, kGateErase takes back the last one.
inline constexpr int kGateKeys = 11;
inline constexpr int kGateErase = 10;

/// Output-pixel rectangles of every overlay part, for an output of w x h pixels. The gate's
/// panel lies on its side in a wide output (pad on the right) and stands up in a tall one
/// (pad below), so its keys stay finger-sized on a phone held either way.
struct OverlayLayout {
    Rect banner;  ///< full output width, at the bottom (bannerTop: at the top)
    Rect card;    ///< the interstitial card, centred
    Rect close;   ///< its close button, in the card's top-right corner
    Rect gatePanel;
    Rect gateClose;                   ///< its close button, on the panel's top-right corner
    Rect gateLine;                    ///< the line for grown-ups, wrapped to its width
    Rect gateAsk;                     ///< the product (or the pause's seconds), centred
    float lineFont = 0, askFont = 0;  ///< their type sizes, pixels to the em
    Rect keys[kGateKeys];             ///< the pad, by key (digit, or kGateErase)
    Rect slots[2];                    ///< where the typed digits show
    Rect sheetPanel;                  ///< the policy's copy: nearly the whole output
    Rect sheetClose;                  ///< its close button, in the top-right corner
    Rect sheetTitle, sheetBody;       ///< the title's line, the box the rest is wrapped in
    float sheetTitleFont = 0, sheetBodyFont = 0;
    Rect leaveRing;  ///< the leave chord's ring, in the middle of the output
};
OverlayLayout layoutOverlay(int w, int h, bool bannerTop = false);

/// Appends what `state` shows, over the whole output of list.outW x list.outH pixels.
void appendOverlay(DrawList& list, const OverlayState& state);

/// Every picture appendOverlay() may draw: the scenes do not name them, so a page fetches
/// them with the first scene's.
const std::vector<std::string>& overlayPictures();
/// The pictures a front end may show with a scene whose own are `scene`: those, the overlay's
/// and the grown-ups' corner's (cornerPictures()), each once.
std::vector<std::string> withOverlayPictures(std::vector<std::string> scene);

}  // namespace dk
