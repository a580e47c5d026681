// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/corner_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/text_runs.h"

namespace dk {

namespace {
const Color kWhite{1, 1, 1, 1};
const Color kInk{0.357f, 0.227f, 0.161f, 1};
const Color kDimInk{0.357f, 0.227f, 0.161f, 0.45f};
const Color kDimTile{1, 1, 1, 0.35f};
const Color kPink{1, 0.56f, 0.69f, 1};  // the buttons' colour in the game's palette
const Color kRed{0.95f, 0.36f, 0.33f, 1};

constexpr float kFingertip = 44;  // pixels a tap target wants at the least

Vec2 centreOf(const Rect& r, float down = 0.5f) { return {r.x + r.w / 2, r.y + r.h * down}; }
int pixels(float v) { return static_cast<int>(std::lround(v)); }
bool isThaiMark(char32_t c) { return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E); }
}  // namespace

const std::vector<std::string>& cornerPictures() {
    static const std::vector<std::string> pictures{"shell/panel.svg",     "shell/btn_close.svg", "shell/corner_pill.svg",
                                                   "shell/btn_lock.svg",  "shell/gate_tile.svg", "shell/ring_dot.svg",
                                                   "shell/sleepy_cup.svg"};
    return pictures;
}

float cornerFont(const std::string& text, float font, float width, bool bold) {
    // The longest word in characters, at a width per character a little above DejaVu Sans's
    // widest ordinary letters' average. A Thai vowel or tone mark drawn above or below its
    // letter takes no width of its own.
    const std::u32string chars = decodeUtf8(text).chars;
    size_t longest = 0, run = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (chars[i] == U' ' || chars[i] == U'\n') run = 0;
        else if (!isThaiMark(chars[i])) longest = std::max(longest, ++run);
    }
    const float perChar = bold ? 0.78f : 0.68f;
    return longest == 0 ? font : std::min(font, width / (perChar * static_cast<float>(longest)));
}

float cornerLineFont(const std::string& text, float font, float width, bool bold) {
    std::string joined = text;
    for (char& c : joined)
        if (c == ' ') c = '_';
    return cornerFont(joined, font, width, bold);
}

CornerLayout layoutCorner(int wi, int hi, size_t rows, bool note) {
    const float w = static_cast<float>(wi), h = static_cast<float>(hi);
    CornerLayout l;
    const float pw = w * 0.96f, ph = h * 0.97f, shortSide = std::min(pw, ph);
    const Rect& p = l.panel = {(w - pw) / 2, (h - ph) / 2, pw, ph};
    // Inside the panel art's rim; the title shares its band with the close button, so that
    // the rows get all the height a phone held sideways has.
    // The rim is thicker across than it is tall where the rows are.
    const float rim = shortSide * 0.065f, side = shortSide * 0.085f, cb = shortSide * 0.11f;
    l.close = {p.x + pw - cb - rim * 0.7f, p.y + rim * 0.7f, cb, cb};
    l.titleFont = std::min(shortSide * 0.06f, pw * 0.05f);
    l.title = {p.x + rim + cb, p.y + rim * 0.7f, pw - 2 * (rim + cb), cb};
    const bool wide = w > h;
    const size_t columns = wide ? 2 : 1;
    const size_t perColumn = std::max<size_t>((rows + columns - 1) / columns, 1);
    const float top = l.title.y + l.title.h;
    const float noteFont = shortSide * 0.032f;
    const float noteH = note ? noteFont * (wide ? 1.6f : 2.8f) : 0;
    const float bottom = p.y + ph - rim * 0.9f - noteH;
    const float colGap = pw * 0.04f;
    const float colW = (pw - 2 * side - colGap * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    l.rowH = std::min((bottom - top) / static_cast<float>(perColumn), shortSide * 0.16f);
    // The arrows: square, nearly the row's height, leaving the value room for its longest word.
    const float control = std::min(l.rowH * 0.92f, colW * (wide ? 0.13f : 0.16f));
    const float labelW = colW * (wide ? 0.42f : 0.36f);
    l.font = std::min(l.rowH * 0.34f, colW * (wide ? 0.05f : 0.055f));
    for (size_t i = 0; i < rows; ++i) {
        const size_t col = i / perColumn, row = i % perColumn;
        const float x = p.x + side + static_cast<float>(col) * (colW + colGap);
        const float y = top + static_cast<float>(row) * l.rowH + (l.rowH - control) / 2;
        CornerRowRects r;
        r.label = {x, y - (l.rowH - control) / 2, labelW, l.rowH};  // a label may take the row's height
        r.plus = {x + colW - control, y, control, control};
        r.minus = {x + labelW, y, control, control};
        r.value = {r.minus.x + control, y, r.plus.x - r.minus.x - control, control};
        r.button = {x + labelW * 0.1f, y, colW - labelW * 0.1f, control};
        const float rowTop = top + static_cast<float>(row) * l.rowH, reach = std::max(control, kFingertip);
        r.minusHit = {r.minus.x, rowTop, reach, l.rowH};
        r.plusHit = {r.plus.x + control - reach, rowTop, reach, l.rowH};
        r.buttonHit = {r.button.x, rowTop, r.button.w, l.rowH};
        l.rows.push_back(r);
    }
    l.noteFont = noteFont;
    // Right under the rows (a tall output has room to spare below them).
    l.note = {p.x + rim, std::min(bottom, top + static_cast<float>(perColumn) * l.rowH), pw - 2 * rim, noteH};
    // The second question: a smaller panel over the corner, two big answers.
    const float qw = std::min(w * 0.8f, h * 1.2f), qh = qw * 0.5f;
    const Rect& q = l.confirmPanel = {(w - qw) / 2, (h - qh) / 2, qw, qh};
    l.confirmText = {q.x + qw * 0.1f, q.y + qh * 0.1f, qw * 0.8f, qh * 0.42f};
    const float aw = qw * 0.34f, ah = qh * 0.26f;
    l.no = {q.x + qw * 0.1f, q.y + qh * 0.6f, aw, ah};
    l.yes = {q.x + qw * 0.9f - aw, q.y + qh * 0.6f, aw, ah};
    l.confirmFont = qh * 0.085f;
    return l;
}

CornerHit hitCorner(const CornerLayout& l, const CornerView& v, Vec2 p) {
    if (v.confirm) {
        if (l.yes.contains(p)) return {CornerHit::Yes};
        if (l.no.contains(p)) return {CornerHit::No};
        return {CornerHit::None};
    }
    if (l.close.contains(p)) return {CornerHit::Close};
    for (size_t i = 0; i < l.rows.size() && i < v.lines.size(); ++i) {
        const CornerRowRects& r = l.rows[i];
        const CornerLine& line = v.lines[i];
        const int row = static_cast<int>(i);
        if (line.locked) continue;
        if (line.button) {
            if (r.buttonHit.contains(p)) return {CornerHit::Button, row};
        } else if (r.minusHit.contains(p)) {
            return {CornerHit::Minus, row};
        } else if (r.plusHit.contains(p)) {
            return {CornerHit::Plus, row};
        }
    }
    if (!l.panel.contains(p)) return {CornerHit::Outside};
    return {CornerHit::None};
}

void appendCorner(DrawList& list, const CornerView& v, const CornerLayout& l) {
    const Rect all{0, 0, static_cast<float>(list.outW), static_cast<float>(list.outH)};
    list.fill(all, {0.2f, 0.13f, 0.09f, 0.6f});
    list.image("shell/panel.svg", l.panel, kWhite);
    list.text(v.title, centreOf(l.title), pixels(cornerLineFont(v.title, l.titleFont, l.title.w, true)), true, kInk, pixels(l.title.w));
    list.image("shell/btn_close.svg", l.close, kWhite);
    for (size_t i = 0; i < l.rows.size() && i < v.lines.size(); ++i) {
        const CornerRowRects& r = l.rows[i];
        const CornerLine& line = v.lines[i];
        if (line.button) {
            // The progress's button in red (it wipes something), kiosk's in the buttons' pink.
            Color tint = line.locked ? kDimTile : (i + 1 == v.lines.size() ? kRed : kPink);
            list.image("shell/corner_pill.svg", r.button, tint);
            const float inside = r.button.w * 0.9f;
            list.text(line.label, centreOf(r.button), pixels(cornerFont(line.label, l.font, inside, true)), true,
                      line.locked ? kDimInk : kInk, pixels(inside));
            continue;
        }
        list.text(line.label, centreOf(r.label), pixels(cornerFont(line.label, l.font, r.label.w, true)), true, kInk, pixels(r.label.w));
        const int valueFont = pixels(cornerFont(line.value, l.font, r.value.w, false));
        if (line.locked) {
            // Set by the school: the value only, dimmed, with the lock beside it.
            const float s = r.value.h * 0.7f;
            list.image("shell/btn_lock.svg", {r.plus.x + (r.plus.w - s) / 2, r.plus.y + (r.plus.h - s) / 2, s, s}, kWhite);
            list.text(line.value, centreOf(r.value), valueFont, false, kDimInk, pixels(r.value.w));
            continue;
        }
        list.image("shell/gate_tile.svg", r.minus, line.first ? kDimTile : kWhite);
        list.image("shell/gate_tile.svg", r.plus, line.last ? kDimTile : kWhite);
        // The triangles pointing back and on (U+25C0, U+25B6), in the regular face.
        list.text("\xE2\x97\x80", centreOf(r.minus, 0.47f), pixels(r.minus.h * 0.42f), false, line.first ? kDimInk : kInk);
        list.text("\xE2\x96\xB6", centreOf(r.plus, 0.47f), pixels(r.plus.h * 0.42f), false, line.last ? kDimInk : kInk);
        list.text(line.value, centreOf(r.value), valueFont, false, kInk, pixels(r.value.w));
    }
    if (!v.lockedNote.empty())
        list.text(v.lockedNote, centreOf(l.note), pixels(cornerFont(v.lockedNote, l.noteFont, l.note.w, false)), false, kInk,
                  pixels(l.note.w));
    if (!v.confirm) return;
    list.fill(all, {0.2f, 0.13f, 0.09f, 0.5f});
    list.image("shell/panel.svg", l.confirmPanel, kWhite);
    const float qFont = l.confirmFont;
    list.text(v.confirmText, centreOf(l.confirmText), pixels(cornerFont(v.confirmText, qFont, l.confirmText.w, true)), true, kInk,
              pixels(l.confirmText.w));
    list.image("shell/corner_pill.svg", l.no, kPink);
    list.text(v.noText, centreOf(l.no), pixels(cornerFont(v.noText, qFont, l.no.w * 0.9f, true)), true, kInk, pixels(l.no.w * 0.9f));
    list.image("shell/corner_pill.svg", l.yes, kRed);
    list.text(v.yesText, centreOf(l.yes), pixels(cornerFont(v.yesText, qFont, l.yes.w * 0.9f, true)), true, kInk, pixels(l.yes.w * 0.9f));
}

Rect lockButtonRect(const Rect& view) {
    // As small as the menu's own buttons allow, but a fingertip wide on a phone's page.
    const float s = std::max(view.h * 0.1f, std::min(48.0f, view.h * 0.16f)), margin = s * 0.22f;
    // On the cupboard below the counter, away from the menu's own buttons; the ring held
    // around it stays in the view.
    return {view.x + margin * 1.4f, view.y + view.h - s - margin, s, s};
}

void appendLock(DrawList& list, const Rect& lock, float hold) {
    list.image("shell/btn_lock.svg", lock, kWhite);
    if (hold <= 0) return;
    // A ring of dots around the button, filled clockwise from the top as the hold goes on.
    constexpr int kDots = 24;
    constexpr float kFullTurn = 6.28318531f;
    const Vec2 c = centreOf(lock);
    const float radius = lock.w * 0.62f, dot = lock.w * 0.16f;
    const int lit = static_cast<int>(std::floor(std::clamp(hold, 0.0f, 1.0f) * kDots + 0.0001f));
    for (int i = 0; i < kDots; ++i) {
        const float a = kFullTurn * static_cast<float>(i) / kDots;
        const Vec2 at{c.x + radius * std::sin(a), c.y - radius * std::cos(a)};
        list.image("shell/ring_dot.svg", {at.x - dot / 2, at.y - dot / 2, dot, dot}, i < lit ? Color{1, 0.85f, 0.24f, 1} : kDimTile);
    }
}

ClosedLayout layoutClosed(int wi, int hi) {
    const float w = static_cast<float>(wi), h = static_cast<float>(hi), shortSide = std::min(w, h);
    ClosedLayout l;
    const float cup = shortSide * 0.55f;
    l.cup = {(w - cup) / 2, h * 0.42f - cup / 2, cup, cup};
    l.font = shortSide * 0.04f;
    l.line = {w * 0.1f, l.cup.y + cup + shortSide * 0.02f, w * 0.8f, l.font * 3.7f};  // up to three lines
    const float s = shortSide * 0.12f, margin = shortSide * 0.04f;
    l.lock = {margin, margin, s, s};
    return l;
}

void appendClosed(DrawList& list, const ClosedLayout& l, const std::string& line, float hold) {
    const Rect all{0, 0, static_cast<float>(list.outW), static_cast<float>(list.outH)};
    list.fill(all, {0.16f, 0.2f, 0.36f, 1});  // a quiet night blue, nothing moving
    list.image("shell/sleepy_cup.svg", l.cup, kWhite);
    list.text(line, centreOf(l.line), pixels(cornerFont(line, l.font, l.line.w, false)), false, {1, 0.96f, 0.88f, 1}, pixels(l.line.w));
    appendLock(list, l.lock, hold);
}

}  // namespace dk
