// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/scene_reader.h"

#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/json_depth.h"
#include "platform/scene_pieces.h"
#include "platform/script_registry.h"

namespace dk {

namespace {
using nlohmann::json;

/// Objects within objects, counting the scene's own: far deeper than any scene of the game.
constexpr int kMaxNesting = 64;

// What a reader throws when a value does not fit. The catch in readSceneDef joins the two as
// "path: expected ...", so `expected` has to be worded to follow the word "expected". It does not
// derive from json::exception, which is why that catch stands beside the one for the library's
// errors.
struct LoadError {
    std::string path;
    std::string expected;
};

// Being [[noreturn]], it lets readers such as arg() and color() end on a call to it without a
// return value.
[[noreturn]] void fail(const std::string& path, const std::string& expected) { throw LoadError{path, expected}; }

/// Follows the JSON path while a text that would not parse is read again, so the message can
/// say where reading stopped ("$.objects[2].position[0]").
class PathFinder : public nlohmann::json_sax<json> {
public:
    // Outer levels are containers already entered, so their open item is `items - 1`; in the
    // innermost level `items` is the index of the item still to come. With three objects begun and
    // a position list just opened, the counts 3 and 0 give "$.objects[2].position[0]". The
    // innermost object's key is added only while its value is awaited, since a finished value is
    // not where reading stopped.
    std::string path() const {
        std::string p = "$";
        for (size_t i = 0; i < m_levels.size(); ++i) {
            const Level& l = m_levels[i];
            bool innermost = i + 1 == m_levels.size();
            if (l.array) p += "[" + std::to_string(innermost ? l.items : l.items - 1) + "]";
            else if (!innermost || l.keyPending) p += "." + l.key;
        }
        return p;
    }

    // The value callbacks ignore what was read: for the path it only matters that one more value
    // began. Each returns true so that the parser goes on.
    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override {
        // The container counts as a value of its parent, so this must come before the push;
        // afterwards the new level would count itself.
        value();
        m_levels.push_back({false, 0, "", false});
        return true;
    }
    bool key(string_t& k) override {
        // back() is valid here because the parser reports a key only between start_object and
        // end_object, while that object's level is on the stack.
        m_levels.back().key = k;
        m_levels.back().keyPending = true;
        return true;
    }
    bool end_object() override { return pop(); }
    bool start_array(std::size_t) override {
        value();
        m_levels.push_back({true, 0, "", false});
        return true;
    }
    bool end_array() override { return pop(); }
    // Returning false ends the parse with the levels left as they were, and path() reads them
    // afterwards. A number too large to hold also arrives here, before value() has counted it, so
    // the path names that very number.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    struct Level {
        bool array;
        // Raised when an item begins, not when it ends, so it is one ahead of the index of an item
        // that is still open.
        size_t items;     ///< items begun so far (arrays)
        std::string key;  ///< the latest key (objects)
        bool keyPending;  ///< a key was read, its value not yet begun
    };
    // A value begins in its container: a new item of an array, the value of an object's key.
    bool value() {
        // The root value has no container, so there is nothing to count.
        if (m_levels.empty()) return true;
        Level& l = m_levels.back();
        if (l.array) ++l.items;
        else l.keyPending = false;
        return true;
    }
    bool pop() {
        if (!m_levels.empty()) m_levels.pop_back();
        return true;
    }
    std::vector<Level> m_levels;
};

/// The JSON path at which a text stops parsing.
std::string whereReadingStopped(const std::string& text) {
    PathFinder finder;
    // The result is dropped because the finder's levels hold the answer. With strict off, text
    // after a complete root value is not looked at; all levels are closed by then and the path is
    // plain "$".
    json::sax_parse(text, &finder, json::input_format_t::json, false);
    return finder.path();
}

// ---- Reading values: each names the JSON path of what it could not read.

using Keys = std::vector<const char*>;

// Turns a misspelt key into an error instead of a setting silently ignored. Callers check first
// that `o` is an object, since items() on a list would give its indexes as keys. It stops at the
// first unknown key and lists the allowed ones, as in "one of the keys picture, order".
void allowKeys(const json& o, const std::string& path, const Keys& keys) {
    for (auto& [k, v] : o.items()) {
        bool ok = false;
        for (auto* a : keys) ok = ok || k == a;
        if (!ok) {
            std::string list;
            for (auto* a : keys) list += std::string(list.empty() ? "" : ", ") + a;
            fail(path + "." + k, "one of the keys " + list);
        }
    }
}
// Nothing is converted: a number where a text belongs is an error. Callers also use it for
// required keys by passing null for a missing one, which fails here under the key's own path.
std::string str(const json& j, const std::string& p) {
    if (!j.is_string()) fail(p, "a text");
    return j.get<std::string>();
}
float num(const json& j, const std::string& p) {
    // The text returned by sceneNumberProblem is itself the "expected" part of the message; an
    // empty one means the number may be used.
    if (std::string e = sceneNumberProblem(j); !e.empty()) fail(p, e);
    return j.get<float>();
}
int integer(const json& j, const std::string& p) {
    // The check has to come before get<int>, which would cut 2.7 down to 2 without any complaint.
    if (std::string e = sceneNumberProblem(j, true); !e.empty()) fail(p, e);
    return j.get<int>();
}
bool boolean(const json& j, const std::string& p) {
    if (!j.is_boolean()) fail(p, "true or false");
    return j.get<bool>();
}
Vec2 vec2(const json& j, const std::string& p) {
    // A wrong shape is reported for the whole pair, while a number that num() refuses is reported
    // for its own element, such as "position[1]".
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) fail(p, "[x, y]");
    return {num(j[0], p + "[0]"), num(j[1], p + "[1]")};
}
// `z` is what a list of two gets as its third number. The right default depends on the field:
// object() passes 0 for a position and 1 for a scale.
Vec3 vec3(const json& j, const std::string& p, float z) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) fail(p, "[x, y] or [x, y, z]");
    for (auto& v : j)
        if (!v.is_number()) fail(p, "[x, y] or [x, y, z]");
    return {num(j[0], p + "[0]"), num(j[1], p + "[1]"), j.size() > 2 ? num(j[2], p + "[2]") : z};
}
Color color(const json& j, const std::string& p) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s.size() == 7 && s[0] == '#') {
            try {
                // The digits after '#' are read as one hexadecimal number, with red in the top
                // byte. "#ff8000" gives 255, 128 and 0, so the channels become 1, about 0.502 and
                // 0, and alpha is set to 1.
                unsigned long v = std::stoul(s.substr(1), nullptr, 16);
                auto channel = [v](int shift) { return static_cast<float>((v >> shift) & 255) / 255.0f; };  // exact: 0..255
                return {channel(16), channel(8), channel(0), 1};
            } catch (...) {}
        }
        // This stands outside the try block because catch (...) would swallow a LoadError as well.
        // A text of any length other than seven, or one without the '#', comes straight here.
        fail(p, "a colour \"#rrggbb\" or [r, g, b, a]");
    }
    if (!j.is_array() || j.size() < 3 || j.size() > 4) fail(p, "a colour \"#rrggbb\" or [r, g, b, a]");
    for (auto& v : j)
        if (!v.is_number()) fail(p, "a colour \"#rrggbb\" or [r, g, b, a]");
    // The list form gives the channels as they are, not divided by 255; with three items alpha is
    // 1.
    return {num(j[0], p + "[0]"), num(j[1], p + "[1]"), num(j[2], p + "[2]"), j.size() > 3 ? num(j[3], p + "[3]") : 1.0f};
}
HandlerArg arg(const json& j, const std::string& p) {
    // Null gives a default HandlerArg, the same as leaving the argument out does for a freshly
    // made binding or event.
    if (j.is_null()) return {};
    // The test is on how the number is written: 3 is accepted, while 3.0 is stored as a
    // floating-point number and falls through to the failure.
    if (j.is_number_integer()) return integer(j, p);
    if (j.is_string()) return j.get<std::string>();
    fail(p, "an integer, a text or null");
}
StationEntry station(const json& j, const std::string& p) {
    if (!j.is_object() || !j.contains("picture")) fail(p, "a station {\"picture\": \"<folder>/pick_<name>.svg\", \"order\": N}");
    allowKeys(j, p, {"picture", "order"});
    StationEntry s;
    // The picture is required and may not be empty, whereas a missing order keeps the default of
    // StationEntry.
    s.picture = str(j["picture"], p + ".picture");
    if (s.picture.empty()) fail(p + ".picture", "the path of a sprite");
    if (auto it = j.find("order"); it != j.end()) s.order = integer(*it, p + ".order");
    return s;
}
/// Reads `key` of the object `o` at path `p` into `out` with `read` when the key is there; a key
/// left out keeps the field's default.
template <class T, class Read> void readIf(const json& o, const std::string& p, const char* key, T& out, Read read) {
    // Only a missing key counts as left out. A key written with null is passed to `read`, and
    // readers such as str and boolean refuse it.
    if (auto it = o.find(key); it != o.end()) out = read(*it, p + "." + key);
}
/// The `i`th item's path of the list at `p`.
std::string item(const std::string& p, size_t i) { return p + "[" + std::to_string(i) + "]"; }

/// What a part's reader may need beyond its own JSON: the object it is read into (for what
/// the object keeps outside its parts) and the ids references may name.
struct PartContext {
    // The object being built. Colliders and button bindings are stored on it directly, because
    // they live outside the part that is being read.
    ObjectDef& def;
    // Points to the id sets of the Reader, which must be complete before any part is read, or a
    // reference to a later object would look unknown.
    ValidateContext ids;

    // Returns the id named by {"ref": "<id>"}. A null that checkObjectRef lets pass becomes an
    // empty text, so a caller that needs a target has to test for that itself.
    std::string ref(const json& j, const std::string& p) const {
        std::string e = checkObjectRef(j, ids);
        if (!e.empty()) fail(p, e);
        return j.is_null() ? "" : j["ref"].get<std::string>();
    }
};

// ---- How each part of the object parts list is written in a scene file.
//
// PartFormat<P>: `key`, the part's key in the object; `within`, "" for a key of the object
// itself, else the key of an earlier part whose element holds this one (the UI element holds
// its image, button and text); `expected`, what the message says when the key holds no object;
// `fields`, the part's own keys; `read`, which reads them. A format may also read keys of the
// object beside its own (`besides`, `readBesides`).

template <class P> struct PartFormat;

template <> struct PartFormat<Sprite> {
    static constexpr const char* key = "sprite";
    static constexpr const char* within = "";
    static constexpr const char* expected = "a sprite {\"image\", \"size\", ...}";
    static inline const Keys fields = {"image", "size", "tint", "enabled", "order", "flipX"};
    static void read(const json& j, const std::string& p, Sprite& s, PartContext&) {
        // The one required field of a sprite. The missing key is still named in the path, so the
        // message shows where it should be written.
        if (!j.contains("image")) fail(p + ".image", "the sprite's image path");
        s.image = str(j["image"], p + ".image");
        readIf(j, p, "size", s.size, vec2);
        readIf(j, p, "tint", s.tint, color);
        readIf(j, p, "enabled", s.enabled, boolean);
        readIf(j, p, "order", s.sortOrder, integer);
        readIf(j, p, "flipX", s.flipX, boolean);
    }
};

template <> struct PartFormat<SpriteAnimation> {
    static constexpr const char* key = "spriteAnimation";
    static constexpr const char* within = "";
    static constexpr const char* expected = "a sprite animation {\"frames\", \"fps\", ...}";
    static inline const Keys fields = {"frames", "fps", "enabled", "loop"};
    static void read(const json& j, const std::string& p, SpriteAnimation& a, PartContext&) {
        // The list is required, but an empty one is accepted.
        if (!j.contains("frames") || !j["frames"].is_array()) fail(p + ".frames", "a list of image paths");
        for (size_t i = 0; i < j["frames"].size(); ++i) a.frames.push_back(str(j["frames"][i], item(p + ".frames", i)));
        readIf(j, p, "fps", a.fps, num);
        readIf(j, p, "enabled", a.enabled, boolean);
        readIf(j, p, "loop", a.loop, boolean);
    }
};

template <> struct PartFormat<Animator> {
    static constexpr const char* key = "animator";
    static constexpr const char* within = "";
    static constexpr const char* expected = "an animator {\"clips\", ...}";
    static inline const Keys fields = {"clips", "default", "enabled"};
    static void read(const json& j, const std::string& p, Animator& a, PartContext&) {
        readIf(j, p, "enabled", a.enabled, boolean);
        if (!j.contains("clips") || !j["clips"].is_array()) fail(p + ".clips", "a list of clips");
        for (size_t i = 0; i < j["clips"].size(); ++i) a.clips.push_back(clip(j["clips"][i], item(p + ".clips", i)));
        // Must follow the clips, since the name is looked up among those just read. When the key
        // is there it has to match a clip; when it is missing, defaultClip is left alone and
        // nothing is checked.
        if (j.contains("default")) {
            a.defaultClip = str(j["default"], p + ".default");
            bool found = false;
            for (auto& c : a.clips) found = found || c.name == a.defaultClip;
            if (!found) fail(p + ".default", "the name of one of the clips");
        }
    }

private:
    static AnimClip clip(const json& c, const std::string& cp) {
        if (!c.is_object()) fail(cp, "a clip");
        allowKeys(c, cp, {"name", "length", "loop", "tracks", "events"});
        AnimClip out;
        // A missing name turns into null here, so str() reports it at ".name" just as it reports a
        // value of the wrong kind. The same device is used for the other required keys of clips,
        // events, colliders, bindings and scripts.
        out.name = str(c.value("name", json()), cp + ".name");
        readIf(c, cp, "length", out.length, num);
        readIf(c, cp, "loop", out.loop, boolean);
        if (c.contains("tracks")) {
            if (!c["tracks"].is_object()) fail(cp + ".tracks", "an object of channel: [[time, value], ...]");
            // The key of each entry is the channel name, so a clip written as a JSON object holds
            // at most one track per channel. The library keeps object keys sorted, so the tracks
            // come out in alphabetical order, not in the order of the file.
            for (auto& [ch, keys] : c["tracks"].items()) out.tracks.push_back(track(ch, keys, cp + ".tracks." + ch));
        }
        if (c.contains("events")) {
            if (!c["events"].is_array()) fail(cp + ".events", "a list of events");
            for (size_t k = 0; k < c["events"].size(); ++k) out.events.push_back(event(c["events"][k], item(cp + ".events", k)));
        }
        return out;
    }
    static AnimTrack track(const std::string& ch, const json& keys, const std::string& tp) {
        // The names a scene file uses for the channels. A channel added here must also be added to
        // the failure message below, which lists them by hand.
        static const std::pair<const char*, AnimChannel> names[] = {{"x", AnimChannel::PosX},
                                                                    {"y", AnimChannel::PosY},
                                                                    {"scaleX", AnimChannel::ScaleX},
                                                                    {"scaleY", AnimChannel::ScaleY},
                                                                    {"rotation", AnimChannel::Rotation},
                                                                    {"alpha", AnimChannel::Alpha}};
        AnimTrack t;
        bool found = false;
        for (auto& [n, v] : names)
            if (ch == n) {
                t.channel = v;
                found = true;
            }
        if (!found) fail(tp, "a channel: x, y, scaleX, scaleY, rotation or alpha");
        if (!keys.is_array()) fail(tp, "a list of [time, value]");
        for (size_t k = 0; k < keys.size(); ++k) {
            // A key frame has the same shape as a point, so vec2 reads it: [0.5, 2] gives x = 0.5
            // as the time and y = 2 as the value. The keys stay in the order of the file.
            Vec2 kv = vec2(keys[k], item(tp, k));
            t.keys.push_back({kv.x, kv.y});
        }
        return t;
    }
    // Time and handler are required, the argument is not. Whether the handler exists cannot be
    // told yet, as the object's scripts are read after its parts; checkHandlers looks at it once
    // the whole scene is read.
    static AnimEvent event(const json& e, const std::string& ep) {
        if (!e.is_object()) fail(ep, "an event {\"time\", \"handler\"}");
        allowKeys(e, ep, {"time", "handler", "arg"});
        AnimEvent ev;
        ev.time = num(e.value("time", json()), ep + ".time");
        ev.handler = str(e.value("handler", json()), ep + ".handler");
        readIf(e, ep, "arg", ev.arg, arg);
        return ev;
    }
};

template <> struct PartFormat<AudioSource> {
    static constexpr const char* key = "audio";
    static constexpr const char* within = "";
    static constexpr const char* expected = "an audio source";
    static inline const Keys fields = {"clip", "loop", "volume", "priority", "playOnAwake", "category"};
    static void read(const json& j, const std::string& p, AudioSource& a, PartContext&) {
        readIf(j, p, "clip", a.clip, str);
        readIf(j, p, "loop", a.loop, boolean);
        readIf(j, p, "volume", a.volume, num);
        if (j.contains("priority")) {
            a.priority = integer(j["priority"], p + ".priority");
            // Both ends are allowed: 0 and 256 pass, -1 and 257 fail.
            if (a.priority < 0 || a.priority > 256) fail(p + ".priority", "a priority from 0 to 256");
        }
        readIf(j, p, "playOnAwake", a.playOnAwake, boolean);
        // Without the key the default category stays; with it, only the two exact lower-case words
        // are accepted.
        if (j.contains("category")) {
            std::string c = str(j["category"], p + ".category");
            if (c == "music") a.category = SoundCategory::Music;
            else if (c == "effects") a.category = SoundCategory::Effects;
            else fail(p + ".category", "\"effects\" or \"music\"");
        }
    }
};

template <> struct PartFormat<ParticleEmitter> {
    static constexpr const char* key = "particles";
    static constexpr const char* within = "";
    static constexpr const char* expected = "a particle emitter";
    static inline const Keys fields = {"image",   "rate", "burst", "duration", "life",  "speed", "direction", "spread",
                                       "gravity", "size", "alpha", "area",     "color", "order", "playing"};
    static void read(const json& j, const std::string& p, ParticleEmitter& e, PartContext&) {
        readIf(j, p, "image", e.image, str);
        readIf(j, p, "rate", e.rate, num);
        readIf(j, p, "burst", e.burst, integer);
        readIf(j, p, "duration", e.duration, num);
        readIf(j, p, "life", e.life, num);
        readIf(j, p, "speed", e.speed, num);
        readIf(j, p, "direction", e.direction, num);
        readIf(j, p, "spread", e.spread, num);
        readIf(j, p, "gravity", e.gravity, vec2);
        if (j.contains("size")) {
            // The pair is not a width and height but the value at the start and at the end: [1, 0]
            // sets sizeStart to 1 and sizeEnd to 0. "alpha" below is read the same way.
            Vec2 s = vec2(j["size"], p + ".size");
            e.sizeStart = s.x;
            e.sizeEnd = s.y;
        }
        if (j.contains("alpha")) {
            Vec2 a = vec2(j["alpha"], p + ".alpha");
            e.alphaStart = a.x;
            e.alphaEnd = a.y;
        }
        readIf(j, p, "area", e.area, vec2);
        readIf(j, p, "color", e.color, color);
        readIf(j, p, "order", e.sortOrder, integer);
        // Goes through play() instead of setting a field, and comes last so that the emitter
        // starts with all its settings in place. False has the same effect as leaving the key out.
        if (j.contains("playing") && boolean(j["playing"], p + ".playing")) e.play();
    }
};

// The object's collision shapes are written beside its body and read with it: together they
// are its physics. Shapes without a body are a fixed body.
template <> struct PartFormat<Body2D> {
    static constexpr const char* key = "body";
    static constexpr const char* within = "";
    static constexpr const char* expected = "a body {\"dynamic\", \"gravityScale\"}";
    static inline const Keys fields = {"dynamic", "gravityScale"};
    // Having this member is what makes kReadsBesides true for the format: objectKeys() then allows
    // these keys on the object and readPart calls readBesides.
    static inline const Keys besides = {"colliders"};
    static void read(const json& j, const std::string& p, Body2D& b, PartContext&) {
        readIf(j, p, "dynamic", b.dynamic, boolean);
        readIf(j, p, "gravityScale", b.gravityScale, num);
    }
    // Takes the whole object and its path, not the body's, and is called for every object whether
    // or not it has a body.
    static void readBesides(const json& o, const std::string& p, PartContext& cx) {
        if (!o.contains("colliders")) return;
        const json& cs = o["colliders"];
        if (!cs.is_array()) fail(p + ".colliders", "a list of colliders");
        for (size_t i = 0; i < cs.size(); ++i) cx.def.colliders.push_back(collider(cs[i], item(p + ".colliders", i)));
    }

private:
    static Collider collider(const json& j, const std::string& p) {
        if (!j.is_object()) fail(p, "a collider {\"type\": \"box\"|\"circle\"|\"edge\", ...}");
        allowKeys(j, p, {"type", "enabled", "trigger", "offset", "size", "radius", "points"});
        Collider c;
        std::string t = str(j.value("type", json()), p + ".type");
        if (t == "box") c.shape = ColliderShape::Box;
        else if (t == "circle") c.shape = ColliderShape::Circle;
        else if (t == "edge") c.shape = ColliderShape::Edge;
        else fail(p + ".type", "\"box\", \"circle\" or \"edge\"");
        readIf(j, p, "enabled", c.enabled, boolean);
        readIf(j, p, "trigger", c.trigger, boolean);
        readIf(j, p, "offset", c.offset, vec2);
        readIf(j, p, "size", c.size, vec2);
        readIf(j, p, "radius", c.radius, num);
        if (j.contains("points")) {
            if (!j["points"].is_array()) fail(p + ".points", "a list of [x, y]");
            for (size_t i = 0; i < j["points"].size(); ++i) c.points.push_back(vec2(j["points"][i], item(p + ".points", i)));
        }
        // Only an edge is checked against its points. The keys are the same for all shapes, so a
        // circle that also gives "size" is read without complaint.
        if (c.shape == ColliderShape::Edge && c.points.size() < 2) fail(p + ".points", "at least two points for an edge");
        return c;
    }
};

// The UI element: its rectangle's fields, and the image, button and text it may hold.
template <> struct PartFormat<UIRect> {
    static constexpr const char* key = "ui";
    static constexpr const char* within = "";
    static constexpr const char* expected = "a UI element {\"size\", \"image\", \"button\", \"text\"}";
    // Only the rectangle's own fields. "image", "button" and "text" are added by partKeys() from
    // the formats whose `within` is "ui", so a new part held by the element needs no change here.
    static inline const Keys fields = {"size", "order"};
    static void read(const json& j, const std::string& p, UIRect& r, PartContext&) {
        readIf(j, p, "size", r.size, vec2);
        readIf(j, p, "order", r.sortOrder, integer);
    }
};

template <> struct PartFormat<UIImage> {
    static constexpr const char* key = "image";
    static constexpr const char* within = "ui";
    static constexpr const char* expected = "an image {\"sprite\", ...}";
    static inline const Keys fields = {"sprite", "enabled", "color", "raycast"};
    static void read(const json& j, const std::string& p, UIImage& img, PartContext&) {
        readIf(j, p, "sprite", img.sprite, str);
        readIf(j, p, "enabled", img.enabled, boolean);
        readIf(j, p, "color", img.color, color);
        readIf(j, p, "raycast", img.raycast, boolean);
    }
};

// A button's clicks name scene ids; the object keeps them until the scene's objects exist.
template <> struct PartFormat<UIButton> {
    static constexpr const char* key = "button";
    static constexpr const char* within = "ui";
    static constexpr const char* expected = "a button {\"interactable\", \"onClick\"}";
    static inline const Keys fields = {"interactable", "onClick"};
    static void read(const json& b, const std::string& bp, UIButton& btn, PartContext& cx) {
        readIf(b, bp, "interactable", btn.interactable, boolean);
        if (!b.contains("onClick")) return;
        if (!b["onClick"].is_array()) fail(bp + ".onClick", "a list of bindings");
        for (size_t i = 0; i < b["onClick"].size(); ++i) {
            const json& c = b["onClick"][i];
            std::string cp = item(bp + ".onClick", i);
            if (!c.is_object()) fail(cp, "a binding {\"target\", \"handler\", \"arg\"}");
            allowKeys(c, cp, {"target", "handler", "arg"});
            UIBindingDef bd;
            bd.target = cx.ref(c.value("target", json()), cp + ".target");
            // ref() returns an empty text for a null or missing target; a click must go to some
            // object, so that is an error here.
            if (bd.target.empty()) fail(cp + ".target", "a reference {\"ref\": \"<id>\"}");
            bd.handler = str(c.value("handler", json()), cp + ".handler");
            readIf(c, cp, "arg", bd.arg, arg);
            // Every entry either fails or adds exactly one binding, so a binding's position in
            // uiBindings equals its index in "onClick". checkHandlers relies on this when it
            // builds the path for its message.
            cx.def.uiBindings.push_back(bd);
        }
    }
};

template <> struct PartFormat<UIText> {
    static constexpr const char* key = "text";
    static constexpr const char* within = "ui";
    static constexpr const char* expected = "a text {\"text\", \"size\", \"color\"}";
    static inline const Keys fields = {"text", "size", "color", "bold"};
    static void read(const json& t, const std::string& tp, UIText& txt, PartContext&) {
        readIf(t, tp, "text", txt.text, str);
        readIf(t, tp, "size", txt.fontSize, num);
        readIf(t, tp, "color", txt.color, color);
        readIf(t, tp, "bold", txt.bold, boolean);
    }
};

// ---- The keys derived from the parts list.

template <class F> constexpr bool kReadsBesides = requires { F::besides; };

/// A part's keys: its own fields, then the keys of the parts it holds, in list order.
template <class P> const Keys& partKeys() {
    // Built once for each part type, on first use. It works on a copy of the format's fields, so
    // the shared list stays unchanged.
    static const Keys keys = [] {
        Keys k = PartFormat<P>::fields;
// Run for each type of the parts list. A part that sits directly on the object has an empty
// `within`, which equals no part's key, so only the parts held by P are added.
#define DK_HELD_KEY(Type, getter, adder) \
    if (std::string_view(PartFormat<Type>::within) == PartFormat<P>::key) k.push_back(PartFormat<Type>::key);
        DK_OBJECT_PARTS(DK_HELD_KEY)
#undef DK_HELD_KEY
        return k;
    }();
    return keys;
}

/// An object's keys: its own, then each part's in list order, then its scripts and children.
const Keys& objectKeys() {
    static const Keys keys = [] {
        // These are read by object() itself, so a key added here needs its own line there.
        // "comment", added at the end of the list, is accepted but never read by Reader.
        Keys k = {"id", "name", "tag", "active", "keep", "position", "rotation", "scale"};
        // The pointer only carries the type F into the lambda and is never followed, so null will
        // do.
        auto add = [&k]<class F>(F*) {
            // The first character of an empty text is the terminating zero, so this is true for
            // parts written directly on the object. Held parts are left out, because their keys
            // are only allowed inside their holder.
            if (!*F::within) k.push_back(F::key);
            if constexpr (kReadsBesides<F>) k.insert(k.end(), F::besides.begin(), F::besides.end());
        };
#define DK_OBJECT_KEY(Type, getter, adder) add(static_cast<PartFormat<Type>*>(nullptr));
        DK_OBJECT_PARTS(DK_OBJECT_KEY)
#undef DK_OBJECT_KEY
        k.insert(k.end(), {"scripts", "children", "comment"});
        return k;
    }();
    return keys;
}

/// Reads part P of the object `o` at `p`, when the object (or the part holding P) has its key.
template <class P> void readPart(const json& o, const std::string& p, std::optional<P>& into, PartContext& cx) {
    using F = PartFormat<P>;
    // Where the part's key is looked for: the object itself, or the holding element. For an image
    // the path grows from "$.objects[0]" to "$.objects[0].ui" and then to "$.objects[0].ui.image".
    const json* holder = &o;
    std::string holderPath = p;
    if (*F::within) {
        holder = o.contains(F::within) ? &o[F::within] : nullptr;
        holderPath += std::string(".") + F::within;
    }
    // A missing holder simply means that the part is absent. A holder that is not an object is
    // passed over here too, because the holder's own readPart fails on it.
    if (holder && holder->is_object() && holder->contains(F::key)) {
        const json& j = (*holder)[F::key];
        std::string jp = holderPath + "." + F::key;
        if (!j.is_object()) fail(jp, F::expected);
        allowKeys(j, jp, partKeys<P>());
        // Filled separately and moved over at the end, so that `into` is set only after the whole
        // part has been read.
        P part;
        F::read(j, jp, part, cx);
        into = std::move(part);
    }
    // Outside the test for the key on purpose: colliders must be read even when the object has no
    // "body". The `if constexpr` is needed because most formats have no readBesides to compile.
    if constexpr (kReadsBesides<F>) F::readBesides(o, p, cx);
}

class Reader {
public:
    // Keeps a reference, so the registry must outlive the reader. Ids and objects pile up in the
    // members, so each scene needs a new Reader, as readSceneDef makes.
    explicit Reader(const ScriptRegistry& reg) : m_reg(reg) {}

    void readScene(const json& root, SceneDef& out) {
        if (!root.is_object()) fail("$", "an object with \"objects\"");
        allowKeys(root, "$", {"scene", "background", "objects", "templates", "station"});
        readIf(root, "$", "scene", out.name, str);
        readIf(root, "$", "background", out.background, color);
        readIf(root, "$", "station", out.station, station);
        // Ids first, so that references may point forwards.
        if (root.contains("objects")) collectIds(root["objects"], "$.objects", m_ids);
        // Templates put their ids into the same set as the objects, so an id cannot be used by
        // both. Only the ids of the templates themselves go into m_templateIds, not those of their
        // children.
        if (root.contains("templates")) {
            const json& t = root["templates"];
            if (!t.is_array()) fail("$.templates", "a list of objects");
            for (size_t i = 0; i < t.size(); ++i) {
                std::string p = item("$.templates", i);
                // The id has to be known to be a text before the next line takes it out. For a
                // template it is required, since out.templates is keyed by it.
                if (!t[i].is_object() || !t[i].contains("id") || !t[i]["id"].is_string()) fail(p, "an object with an \"id\"");
                m_templateIds.insert(t[i]["id"].get<std::string>());
                collectId(t[i], p, m_ids, 1);
            }
        }
        // A value that is not a list was already refused by collectIds; this catches a scene
        // without the key. An empty list is accepted.
        if (!root.contains("objects") || !root["objects"].is_array()) fail("$.objects", "a list of objects");
        const json& objs = root["objects"];
        for (size_t i = 0; i < objs.size(); ++i) out.objects.push_back(object(objs[i], item("$.objects", i)));
        if (root.contains("templates")) {
            const json& t = root["templates"];
            for (size_t i = 0; i < t.size(); ++i) {
                auto def = object(t[i], item("$.templates", i));
                // Nothing can be overwritten here, because the id walk has refused every id used
                // twice.
                out.templates[def->id] = def;
            }
        }
        // Last, because a binding may name an object that comes later in the file or sits among
        // the templates.
        checkHandlers(out);
    }

private:
    // The first walk over every object, before any is read: it also stops a scene nested past
    // kMaxNesting, so that neither walk runs out of stack on one (the objects' walk that follows
    // goes no deeper than this one let it).
    void collectIds(const json& list, const std::string& path, std::set<std::string>& ids, int depth = 1) {
        if (!list.is_array()) fail(path, "a list of objects");
        for (size_t i = 0; i < list.size(); ++i) collectId(list[i], item(path, i), ids, depth);
    }

    void collectId(const json& o, const std::string& p, std::set<std::string>& ids, int depth) {
        // Tested before going further down. Objects of the top lists have depth 1 and each
        // "children" adds one, so depth 64 passes and 65 fails.
        if (depth > kMaxNesting) fail(p, "objects nested at most " + std::to_string(kMaxNesting) + " deep (this one is too deeply nested)");
        if (!o.is_object()) fail(p, "an object");
        if (o.contains("id")) {
            if (!o["id"].is_string()) fail(p + ".id", "a text");
            std::string id = o["id"].get<std::string>();
            // insert() reports false when the id is already in the set, so the second use in
            // walking order is the one named in the message.
            if (!ids.insert(id).second) fail(p + ".id", "an id used once (\"" + id + "\" is used twice)");
        }
        if (o.contains("children")) collectIds(o["children"], p + ".children", ids, depth + 1);
    }

    std::shared_ptr<ObjectDef> object(const json& o, const std::string& p) {
        if (!o.is_object()) fail(p, "an object");
        allowKeys(o, p, objectKeys());
        auto d = std::make_shared<ObjectDef>();
        // Kept because checkHandlers reports problems after the walk, when the path is no longer
        // at hand.
        d->path = p;
        if (o.contains("id")) d->id = str(o["id"], p + ".id");
        if (!o.contains("name")) fail(p + ".name", "the object's name");
        d->name = str(o["name"], p + ".name");
        if (o.contains("tag")) d->tag = str(o["tag"], p + ".tag");
        if (o.contains("active")) d->active = boolean(o["active"], p + ".active");
        if (o.contains("keep")) d->keep = boolean(o["keep"], p + ".keep");
        if (o.contains("position")) d->position = vec3(o["position"], p + ".position", 0);
        if (o.contains("rotation")) d->rotation = num(o["rotation"], p + ".rotation");
        if (o.contains("scale")) {
            // A single number scales both axes of the plane and leaves z at 1: 2 becomes {2, 2,
            // 1}.
            if (o["scale"].is_number()) {
                float s = num(o["scale"], p + ".scale");
                d->scale = {s, s, 1};
            } else d->scale = vec3(o["scale"], p + ".scale", 1);
        }
        PartContext cx{*d, ValidateContext{&m_ids, &m_templateIds}};
// Expands to one readPart call for each type of the parts list, each filling the member that the
// list names as getter.
#define DK_READ_PART(Type, getter, adder) readPart(o, p, d->getter, cx);
        DK_OBJECT_PARTS(DK_READ_PART)
#undef DK_READ_PART
        if (o.contains("scripts")) {
            const json& ss = o["scripts"];
            if (!ss.is_array()) fail(p + ".scripts", "a list of scripts");
            for (size_t i = 0; i < ss.size(); ++i) d->scripts.push_back(script(ss[i], item(p + ".scripts", i)));
        }
        if (o.contains("children")) {
            // No check for a list is needed: collectIds went through the same children and refused
            // anything else.
            const json& cs = o["children"];
            for (size_t i = 0; i < cs.size(); ++i) d->children.push_back(object(cs[i], item(p + ".children", i)));
        }
        // Reached after the children, so m_all lists children before their parents. It holds the
        // objects of templates too, and so checkHandlers covers those as well.
        m_all.push_back(d);
        return d;
    }

    ScriptDef script(const json& j, const std::string& p) {
        if (!j.is_object()) fail(p, "a script {\"class\", \"fields\"}");
        allowKeys(j, p, {"class", "enabled", "fields"});
        ScriptDef s;
        s.path = p;
        std::string cls = str(j.value("class", json()), p + ".class");
        s.cls = m_reg.find(cls);
        if (!s.cls) fail(p + ".class", "the name of a script class (no class '" + cls + "')");
        readIf(j, p, "enabled", s.enabled, boolean);
        if (j.contains("fields")) {
            if (!j["fields"].is_object()) fail(p + ".fields", "an object of field: value");
            // The same sets that the parts use, so a script field may refer to any object or
            // template of the scene, wherever it stands.
            ValidateContext ctx{&m_ids, &m_templateIds};
            for (auto& [k, v] : j["fields"].items()) {
                const FieldInfo* f = s.cls->findField(k);
                if (!f) fail(p + ".fields." + k, "a field of " + cls + " (it has no field '" + k + "')");
                std::string e = f->check(v, ctx);
                if (!e.empty()) fail(p + ".fields." + k, e);
            }
            // The values are stored as JSON, and only after each one has passed its field's check.
            // Without "fields" the member keeps its default.
            s.fields = j["fields"];
        }
        return s;
    }

    // Handler names: the scene button's messages, UI bindings and animation events must name
    // a handler of a script on the object that receives them.
    void checkHandlers(const SceneDef& scene) {
        // Plain pointers into the objects that m_all keeps alive. Objects without an id are left
        // out, as no reference can name them.
        std::map<std::string, const ObjectDef*> byId;
        for (auto& d : m_all)
            if (!d->id.empty()) byId[d->id] = d.get();
        // One script with the handler is enough. The script's "enabled" setting plays no part, so
        // a handler of a disabled script counts.
        auto answers = [](const ObjectDef& o, const std::string& handler) {
            for (auto& s : o.scripts)
                if (s.cls->findHandler(handler)) return true;
            return false;
        };
        for (auto& d : m_all) {
            for (size_t i = 0; i < d->uiBindings.size(); ++i) {
                auto& b = d->uiBindings[i];
                // For an id that is not in the map, operator[] adds a null entry, and the test of
                // `t` below then skips the check.
                const ObjectDef* t = byId[b.target];
                if (t && !answers(*t, b.handler))
                    fail(d->path + ".ui.button.onClick[" + std::to_string(i) + "].handler",
                         "a handler of a script on '" + t->name + "' (none has '" + b.handler + "')");
            }
            // Animation events name no target: they are checked against the scripts of the object
            // that has the animator.
            if (d->animator)
                for (size_t c = 0; c < d->animator->clips.size(); ++c)
                    for (size_t e = 0; e < d->animator->clips[c].events.size(); ++e) {
                        auto& ev = d->animator->clips[c].events[e];
                        if (!answers(*d, ev.handler))
                            fail(d->path + ".animator.clips[" + std::to_string(c) + "].events[" + std::to_string(e) + "].handler",
                                 "a handler of a script on '" + d->name + "' (none has '" + ev.handler + "')");
                    }
            for (auto& s : d->scripts)
                for (auto& f : s.cls->fields) {
                    // handlerOnField is the name of another field of the same script, the one that
                    // holds the target. A field without it is not a handler name, and one not
                    // written in the scene has nothing to check.
                    if (f.handlerOnField.empty() || !s.fields.contains(f.name)) continue;
                    std::string handler = s.fields[f.name].get<std::string>();
                    // An empty name means no handler was chosen, which is allowed.
                    if (handler.empty()) continue;
                    const json& target = s.fields.value(f.handlerOnField, json());
                    // A target left out or set to null is also allowed; there is then no object to
                    // check the name against.
                    if (!target.is_object()) continue;
                    const ObjectDef* t = byId[target["ref"].get<std::string>()];
                    if (t && !answers(*t, handler))
                        fail(s.path + ".fields." + f.name, "a handler of a script on '" + t->name + "' (none has '" + handler + "')");
                }
        }
        (void)scene;
    }

    const ScriptRegistry& m_reg;
    std::set<std::string> m_ids, m_templateIds;
    // Shares ownership with the SceneDef, so these are the very objects the caller receives, not
    // copies.
    std::vector<std::shared_ptr<ObjectDef>> m_all;
};
}  // namespace

// Returns an empty text on success, else a single message with the file name, the path and what
// was expected. `out` is filled along the way, so after a failure it may hold part of the scene
// and should not be used.
std::string readSceneDef(const std::string& fileName, const std::string& text, const ScriptRegistry& registry, const AssetSource& assets,
                         SceneDef& out) {
    json root;
    try {
        // A number such as 1e999 throws out_of_range, which derives from json::exception; its
        // catch must therefore stay first, or the general message would be given.
        root = json::parse(text);
    } catch (const json::out_of_range& e) {
        // Well-formed, but a number too large for any number type (1e999).
        return fileName + ": " + whereReadingStopped(text) + ": expected a number from -1000000 to 1000000 (" + e.what() + ")";
    } catch (const json::exception& e) {
        return fileName + ": $: valid JSON expected (" + e.what() + "), near " + whereReadingStopped(text);
    }
    // Done before the steps that walk the tree further. It counts levels of any lists and objects,
    // while kMaxNesting counts only objects held as children.
    if (std::string deep = tooDeepAt(root); !deep.empty())
        return fileName + ": " + deep + ": expected at most " + std::to_string(kMaxJsonLevels) +
               " levels of arrays and objects (this is too deeply nested)";
    // Declared outside the try block because the catch needs it to turn a path into the one shown.
    ScenePieces pieces(assets, registry);
    try {
        // Works on `root` in place, so the Reader sees the expanded scene and its paths refer to
        // that. This is why each of them goes through pieces.where() before it reaches the
        // message.
        if (std::string e = pieces.expand(root); !e.empty()) return fileName + ": " + e;
        Reader(registry).readScene(root, out);
    } catch (const LoadError& e) {
        return fileName + ": " + pieces.where(e.path) + ": expected " + e.expected;
    } catch (const json::exception& e) { return fileName + ": $: " + e.what(); }
    return "";
}

}  // namespace dk
