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
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math.h"

namespace dk {

enum class DrawKind : uint32_t {
    Fill = 0,       ///< a filled rectangle: x, y top-left, w, h; colour
    Image = 1,      ///< an SVG picture centred on x, y, w x h pixels, turned, flipped, tinted
    Text = 2,       ///< text centred on x, y; fontPx tall; wrapped to wrapWidth (0 = one line)
    Clip = 3,       ///< later commands are clipped to x, y, w, h
    ClipOff = 4,    ///< later commands are not clipped
};

enum DrawFlags : uint32_t {
    kDrawFlipX = 1u << 0,
    kDrawFlipY = 1u << 1,
    kDrawBold = 1u << 2,
};

struct DrawCmd {
    DrawKind kind = DrawKind::Fill;
    uint32_t str = 0;        ///< Image: sprite path under sprites/; Text: the text
    float x = 0, y = 0;      ///< centre (Image, Text) or top-left corner (Fill, Clip)
    float w = 0, h = 0;      ///< size in output pixels (Text: the box the text is centred in)
    float angle = 0;         ///< degrees, clockwise on screen
    uint32_t flags = 0;      ///< DrawFlags
    Color color{};           ///< tint (Image) or colour (Fill, Text); alpha already clamped 0..1
    int32_t rasterW = 0;     ///< Image: the pixel size to rasterise the picture at
    int32_t rasterH = 0;
    int32_t fontPx = 0;      ///< Text
    int32_t wrapWidth = 0;   ///< Text
};
static_assert(sizeof(DrawCmd) == 64, "the browser reads commands as 16 words");

/// Ids for strings, stable for the whole run.
class StringTable {
public:
    uint32_t intern(std::string_view s);
    const std::string& at(uint32_t id) const { return m_strings[id]; }
    size_t size() const { return m_strings.size(); }

private:
    std::vector<std::string> m_strings;
    std::unordered_map<std::string, uint32_t> m_ids;
};

struct DrawList {
    int outW = 0, outH = 0;        ///< the output the commands were placed for
    std::vector<DrawCmd> cmds;
    StringTable strings;           ///< kept across frames

    void clear() { cmds.clear(); }
    const std::string& str(const DrawCmd& c) const { return strings.at(c.str); }
};

}  // namespace dk
