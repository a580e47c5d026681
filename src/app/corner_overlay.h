// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the grown-ups' corner, the main menu's lock button and the "kitchen is closed" screen
// look over the game: plain data of what to show, a layout in output pixels (the front loop
// hit-tests taps against it) and the draw-list commands, the same on every front end. The
// corner is drawn as the game's other panels are (the cream panel, the red close button, the
// ink colour, DejaVu), in two columns on a wide output and one on a tall one, every control a
// grown-up's thumb wide on a phone.

#include <string>
#include <vector>

#include "platform/draw_list.h"
#include "platform/math.h"

namespace dk {

/// One row of the corner as shown.
struct CornerLine {
    std::string label, value;
    bool locked = false;               ///< set by the school: no arrows, the value dimmed with a lock
    bool button = false;               ///< a button (value unused)
    bool first = false, last = false;  ///< at the first or last choice: that arrow is dimmed
};

struct CornerView {
    std::string title;
    std::vector<CornerLine> lines;
    std::string lockedNote;  ///< under the rows when any is locked
    bool confirm = false;    ///< the second question of clearing the progress is up
    std::string confirmText, yesText, noText;
};

struct CornerRowRects {
    Rect label, minus, value, plus;
    Rect button;  ///< a button row's one control
    /// Where a tap finds the arrows: the row's whole height, and a fingertip wide at least
    /// (reaching into the value's room on a small phone).
    Rect minusHit, plusHit, buttonHit;
};

struct CornerLayout {
    Rect panel, close, title, note;
    float titleFont = 0, font = 0, noteFont = 0;
    float rowH = 0;  ///< each row's height
    std::vector<CornerRowRects> rows;
    Rect confirmPanel, confirmText, yes, no;
    float confirmFont = 0;
};
/// The corner's layout for `rows` rows on an output of w x h pixels; `note`: room for the
/// line under the rows.
/// Every picture the lock, the corner and the closed kitchen may draw (a page fetches them with
/// the first scene's, as the overlay's).
const std::vector<std::string>& cornerPictures();

CornerLayout layoutCorner(int w, int h, size_t rows, bool note);

/// The type size `text` is drawn at in a box `width` wide: `font`, or smaller so that its longest
/// word fits (a language's long compound words, the languages' own names).
float cornerFont(const std::string& text, float font, float width, bool bold);
/// The same for a text that must stay on one line (the title).
float cornerLineFont(const std::string& text, float font, float width, bool bold);

struct CornerHit {
    enum Kind { None, Close, Minus, Plus, Button, Yes, No, Outside } kind = None;
    int row = -1;
};
/// What a tap at `p` lands on (the confirmation, while up, takes every tap).
CornerHit hitCorner(const CornerLayout& layout, const CornerView& view, Vec2 p);
void appendCorner(DrawList& list, const CornerView& view, const CornerLayout& layout);

/// The lock button in the bottom-left corner of the game's view `view` (the banner lies
/// outside the view, so never under it).
Rect lockButtonRect(const Rect& view);
/// The lock, with a ring of dots filling around it while it is held (`hold` 0..1; 0: none).
void appendLock(DrawList& list, const Rect& lock, float hold);

struct ClosedLayout {
    Rect cup, line, lock;
    float font = 0;
};
ClosedLayout layoutClosed(int w, int h);
/// The kitchen is closed: a calm night-blue screen, the sleepy cup, one short line for the
/// grown-ups and the lock that opens the gate.
void appendClosed(DrawList& list, const ClosedLayout& layout, const std::string& line, float hold);

}  // namespace dk
