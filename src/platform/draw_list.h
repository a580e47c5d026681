// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a frame shows, decided once for every front end: a flat list of placed, tinted pictures,
// text boxes and filled rectangles in output pixels (y down), in drawing order. The desktop
// drawer and the browser page only turn these commands into pixels; every rule of what is
// drawn, where, in which order and how tinted lives in the code that builds the list.
//
// A command is 64 bytes of plain numbers so the browser can read the list straight out of the
// module's memory; texts and picture names are ids into a string table that only grows, so a
// reader fetches each string once.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math.h"

namespace dk {

enum class DrawKind : uint32_t {
    Fill = 0,     ///< a filled rectangle: x, y top-left, w, h; colour
    Image = 1,    ///< an SVG picture centred on x, y, w x h pixels, turned, flipped, tinted
    Text = 2,     ///< text centred on x, y; fontPx to the em; wrapped to wrapWidth (0 = one line)
    Clip = 3,     ///< later commands are clipped to x, y, w, h (whole pixels)
    ClipOff = 4,  ///< later commands are not clipped
};

// How the desktop lays out a Text command (SDL_ttf 2.20 with harfbuzz; the page must match):
// - Font: DejaVu Sans (DejaVu Sans Bold with kDrawBold), fontPx pixels to the em. Its metrics
//   at that size: lineSkip = fontHeight = ceil(fontPx * 2384 / 2048), ascent =
//   ceil(fontPx * 1901 / 2048) (FreeType's fixed-point scale makes it one less at a few sizes,
//   195 px say). A width below is the shaped advance of the string, widened where a glyph's
//   ink reaches past it, in whole pixels.
// - wrapWidth 0: one line, as it stands. Its box is the line's width by fontHeight.
// - wrapWidth > 0: lines are cut greedily. From the start of the rest of the text, take the
//   longest run of characters whose width is at most wrapWidth (at least one character).
//   Within that run a '\n' or '\r' ends the line at once (the break character is dropped).
//   Otherwise, when text is left after the run and the run holds a space, tab, '\r' or '\n',
//   the line ends just after the last of them: the space stays at the end of that line and
//   counts in its width. With no such break the word is cut after the run's last character
//   (and when the run ends just before a space, that space starts the next line). The box is
//   always wrapWidth wide (even for one line) and fontHeight + lineSkip * (lines - 1) tall.
// - The box's top-left corner is (round(x - boxW / 2), round(y - boxH / 2)) (round half away
//   from zero). Line i starts at boxLeft + floor(boxW / 2) - floor(lineW / 2) (wrapped text;
//   one line starts at boxLeft), moved right by any ink left of its pen start, with its
//   baseline at boxTop + ascent + i * lineSkip.
// - The text is drawn in `color` (alpha included) over what is there; w, h of the command are
//   the area the text belongs to (a UI rectangle), not the box.

enum DrawFlags : uint32_t {
    kDrawFlipX = 1u << 0,
    kDrawFlipY = 1u << 1,
    kDrawBold = 1u << 2,
    /// Image: placed at exactly x, y, w, h. Without it a picture whose raster is within 1.5 px
    /// of w x h is drawn at its raster size on whole pixels (crisp, and a plain copy).
    kDrawUnsnapped = 1u << 3,
    /// Image: always blended. Without it a picture with no see-through pixels drawn at alpha 1
    /// may be copied as it is (its half-covered rim then lands unblended).
    kDrawBlended = 1u << 4,
};

struct DrawCmd {
    DrawKind kind = DrawKind::Fill;
    uint32_t str = 0;    ///< Image: sprite path under sprites/; Text: the text
    float x = 0, y = 0;  ///< centre (Image, Text) or top-left corner (Fill, Clip)
    float w = 0, h = 0;  ///< size in output pixels (Text: the area it belongs to, 0 x 0 if none)
    float angle = 0;     ///< degrees, clockwise on screen
    uint32_t flags = 0;  ///< DrawFlags
    /// Image: multiplies the picture's red, green, blue and alpha; Fill, Text: the colour.
    /// Every component is clamped to 0..1.
    Color color{};
    int32_t rasterW = 0;  ///< Image: the pixel size to rasterise the picture at
    int32_t rasterH = 0;
    int32_t fontPx = 0;     ///< Text
    int32_t wrapWidth = 0;  ///< Text
};
static_assert(sizeof(DrawCmd) == 64, "the browser reads commands as 16 words");

/// Ids for strings, stable for the whole run: 0, 1, 2, ... in the order strings first appear.
class StringTable {
public:
    uint32_t intern(std::string_view s);
    const std::string& at(uint32_t id) const { return m_strings[id]; }
    size_t size() const { return m_strings.size(); }

private:
    // Looked up by string_view, so finding a known name every frame copies nothing.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<std::string> m_strings;
    std::unordered_map<std::string, uint32_t, Hash, std::equal_to<>> m_ids;
};

/// The colour a command carries: every component clamped to 0..1.
inline Color clampColor(Color c) { return {clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a)}; }

struct DrawList {
    int outW = 0, outH = 0;  ///< the output the commands were placed for
    std::vector<DrawCmd> cmds;
    StringTable strings;  ///< kept across frames

    void clear() { cmds.clear(); }
    const std::string& str(const DrawCmd& c) const { return strings.at(c.str); }

    /// A new command of that kind at the end of the list.
    DrawCmd& add(DrawKind kind);
    void fill(const Rect& r, Color color);
    void clip(const Rect& r);
    void clipOff();
    /// A picture stretched over `r`, rasterised at its rounded size, turned `angle` degrees
    /// clockwise; nothing when it is fully transparent or narrower than half a pixel.
    void image(std::string_view image, const Rect& r, Color tint, float angle = 0);
    /// Text centred on `centre` (see the layout rule above); nothing for empty or invisible
    /// text. `area` is the rectangle it belongs to, for readers that want it.
    void text(std::string_view text, Vec2 centre, int fontPx, bool bold, Color color, int wrapWidth = 0, Vec2 area = {});
};

}  // namespace dk
