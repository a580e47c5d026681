// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/scene_reader.h"

#include <functional>
#include <set>
#include <stdexcept>

#include "platform/script_registry.h"

namespace dk {

namespace {
using nlohmann::json;

struct LoadError {
    std::string path;
    std::string expected;
};

[[noreturn]] void fail(const std::string& path, const std::string& expected) { throw LoadError{path, expected}; }

/// Follows the JSON path while a text that would not parse is read again, so the message can
/// say where reading stopped ("$.objects[2].position[0]").
class PathFinder : public nlohmann::json_sax<json> {
public:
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

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override {
        value();
        m_levels.push_back({false, 0, "", false});
        return true;
    }
    bool key(string_t& k) override {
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
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    struct Level {
        bool array;
        size_t items;      ///< items begun so far (arrays)
        std::string key;   ///< the latest key (objects)
        bool keyPending;   ///< a key was read, its value not yet begun
    };
    // A value begins in its container: a new item of an array, the value of an object's key.
    bool value() {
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
    json::sax_parse(text, &finder, json::input_format_t::json, false);
    return finder.path();
}

class Reader {
public:
    explicit Reader(const ScriptRegistry& reg) : m_reg(reg) {}

    void readScene(const json& root, SceneDef& out) {
        if (!root.is_object()) fail("$", "an object with \"objects\"");
        allowKeys(root, "$", {"scene", "background", "objects", "templates"});
        if (root.contains("scene")) out.name = str(root["scene"], "$.scene");
        if (root.contains("background")) out.background = color(root["background"], "$.background");
        // Ids first, so that references may point forwards.
        if (root.contains("objects")) collectIds(root["objects"], "$.objects", m_ids);
        if (root.contains("templates")) {
            const json& t = root["templates"];
            if (!t.is_array()) fail("$.templates", "a list of objects");
            for (size_t i = 0; i < t.size(); ++i) {
                std::string p = "$.templates[" + std::to_string(i) + "]";
                if (!t[i].is_object() || !t[i].contains("id") || !t[i]["id"].is_string()) fail(p, "an object with an \"id\"");
                m_templateIds.insert(t[i]["id"].get<std::string>());
                collectIds(json::array({t[i]}), p, m_ids);
            }
        }
        if (!root.contains("objects") || !root["objects"].is_array()) fail("$.objects", "a list of objects");
        const json& objs = root["objects"];
        for (size_t i = 0; i < objs.size(); ++i) out.objects.push_back(object(objs[i], "$.objects[" + std::to_string(i) + "]"));
        if (root.contains("templates")) {
            const json& t = root["templates"];
            for (size_t i = 0; i < t.size(); ++i) {
                auto def = object(t[i], "$.templates[" + std::to_string(i) + "]");
                out.templates[def->id] = def;
            }
        }
        checkHandlers(out);
    }

private:
    void collectIds(const json& list, const std::string& path, std::set<std::string>& ids) {
        if (!list.is_array()) fail(path, "a list of objects");
        for (size_t i = 0; i < list.size(); ++i) {
            std::string p = path + "[" + std::to_string(i) + "]";
            const json& o = list[i];
            if (!o.is_object()) fail(p, "an object");
            if (o.contains("id")) {
                if (!o["id"].is_string()) fail(p + ".id", "a text");
                std::string id = o["id"].get<std::string>();
                if (!ids.insert(id).second) fail(p + ".id", "an id used once (\"" + id + "\" is used twice)");
            }
            if (o.contains("children")) collectIds(o["children"], p + ".children", ids);
        }
    }

    static void allowKeys(const json& o, const std::string& path, std::initializer_list<const char*> keys) {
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
    static std::string str(const json& j, const std::string& p) {
        if (!j.is_string()) fail(p, "a text");
        return j.get<std::string>();
    }
    static float num(const json& j, const std::string& p) {
        if (std::string e = sceneNumberProblem(j); !e.empty()) fail(p, e);
        return j.get<float>();
    }
    static int integer(const json& j, const std::string& p) {
        if (std::string e = sceneNumberProblem(j, true); !e.empty()) fail(p, e);
        return j.get<int>();
    }
    static bool boolean(const json& j, const std::string& p) {
        if (!j.is_boolean()) fail(p, "true or false");
        return j.get<bool>();
    }
    static Vec2 vec2(const json& j, const std::string& p) {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) fail(p, "[x, y]");
        return {num(j[0], p + "[0]"), num(j[1], p + "[1]")};
    }
    static Vec3 vec3(const json& j, const std::string& p, float z) {
        if (!j.is_array() || j.size() < 2 || j.size() > 3) fail(p, "[x, y] or [x, y, z]");
        for (auto& v : j)
            if (!v.is_number()) fail(p, "[x, y] or [x, y, z]");
        return {num(j[0], p + "[0]"), num(j[1], p + "[1]"), j.size() > 2 ? num(j[2], p + "[2]") : z};
    }
    static Color color(const json& j, const std::string& p) {
        if (j.is_string()) {
            std::string s = j.get<std::string>();
            if (s.size() == 7 && s[0] == '#') {
                try {
                    unsigned long v = std::stoul(s.substr(1), nullptr, 16);
                    return {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, 1};
                } catch (...) {
                }
            }
            fail(p, "a colour \"#rrggbb\" or [r, g, b, a]");
        }
        if (!j.is_array() || j.size() < 3 || j.size() > 4) fail(p, "a colour \"#rrggbb\" or [r, g, b, a]");
        for (auto& v : j)
            if (!v.is_number()) fail(p, "a colour \"#rrggbb\" or [r, g, b, a]");
        return {num(j[0], p + "[0]"), num(j[1], p + "[1]"), num(j[2], p + "[2]"), j.size() > 3 ? num(j[3], p + "[3]") : 1.0f};
    }
    HandlerArg arg(const json& j, const std::string& p) {
        if (j.is_null()) return {};
        if (j.is_number_integer()) return integer(j, p);
        if (j.is_string()) return j.get<std::string>();
        fail(p, "an integer, a text or null");
    }
    std::string ref(const json& j, const std::string& p) {
        std::string e = checkObjectRef(j, ValidateContext{&m_ids, &m_templateIds});
        if (!e.empty()) fail(p, e);
        return j.is_null() ? "" : j["ref"].get<std::string>();
    }

    std::shared_ptr<ObjectDef> object(const json& o, const std::string& p) {
        if (!o.is_object()) fail(p, "an object");
        allowKeys(o, p, {"id", "name", "tag", "active", "keep", "position", "rotation", "scale", "sprite",
                         "spriteAnimation", "animator", "audio", "particles", "body", "colliders", "ui", "scripts",
                         "children", "comment"});
        auto d = std::make_shared<ObjectDef>();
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
            if (o["scale"].is_number()) { float s = num(o["scale"], p + ".scale"); d->scale = {s, s, 1}; }
            else d->scale = vec3(o["scale"], p + ".scale", 1);
        }
        if (o.contains("sprite")) d->sprite = sprite(o["sprite"], p + ".sprite");
        if (o.contains("spriteAnimation")) d->spriteAnimation = spriteAnim(o["spriteAnimation"], p + ".spriteAnimation");
        if (o.contains("animator")) d->animator = animator(o["animator"], p + ".animator");
        if (o.contains("audio")) d->audio = audio(o["audio"], p + ".audio");
        if (o.contains("particles")) d->particles = particles(o["particles"], p + ".particles");
        if (o.contains("body")) d->body = body(o["body"], p + ".body");
        if (o.contains("colliders")) {
            const json& cs = o["colliders"];
            if (!cs.is_array()) fail(p + ".colliders", "a list of colliders");
            for (size_t i = 0; i < cs.size(); ++i) d->colliders.push_back(collider(cs[i], p + ".colliders[" + std::to_string(i) + "]"));
        }
        if (o.contains("ui")) ui(o["ui"], p + ".ui", *d);
        if (o.contains("scripts")) {
            const json& ss = o["scripts"];
            if (!ss.is_array()) fail(p + ".scripts", "a list of scripts");
            for (size_t i = 0; i < ss.size(); ++i) d->scripts.push_back(script(ss[i], p + ".scripts[" + std::to_string(i) + "]"));
        }
        if (o.contains("children")) {
            const json& cs = o["children"];
            for (size_t i = 0; i < cs.size(); ++i) d->children.push_back(object(cs[i], p + ".children[" + std::to_string(i) + "]"));
        }
        m_all.push_back(d);
        return d;
    }

    Sprite sprite(const json& j, const std::string& p) {
        if (!j.is_object()) fail(p, "a sprite {\"image\", \"size\", ...}");
        allowKeys(j, p, {"image", "size", "tint", "enabled", "order", "flipX"});
        Sprite s;
        if (!j.contains("image")) fail(p + ".image", "the sprite's image path");
        s.image = str(j["image"], p + ".image");
        if (j.contains("size")) s.size = vec2(j["size"], p + ".size");
        if (j.contains("tint")) s.tint = color(j["tint"], p + ".tint");
        if (j.contains("enabled")) s.enabled = boolean(j["enabled"], p + ".enabled");
        if (j.contains("order")) s.sortOrder = integer(j["order"], p + ".order");
        if (j.contains("flipX")) s.flipX = boolean(j["flipX"], p + ".flipX");
        return s;
    }
    SpriteAnimation spriteAnim(const json& j, const std::string& p) {
        if (!j.is_object()) fail(p, "a sprite animation {\"frames\", \"fps\", ...}");
        allowKeys(j, p, {"frames", "fps", "enabled", "loop"});
        SpriteAnimation a;
        if (!j.contains("frames") || !j["frames"].is_array()) fail(p + ".frames", "a list of image paths");
        for (size_t i = 0; i < j["frames"].size(); ++i) a.frames.push_back(str(j["frames"][i], p + ".frames[" + std::to_string(i) + "]"));
        if (j.contains("fps")) a.fps = num(j["fps"], p + ".fps");
        if (j.contains("enabled")) a.enabled = boolean(j["enabled"], p + ".enabled");
        if (j.contains("loop")) a.loop = boolean(j["loop"], p + ".loop");
        return a;
    }
    Animator animator(const json& j, const std::string& p) {
        if (!j.is_object()) fail(p, "an animator {\"clips\", ...}");
        allowKeys(j, p, {"clips", "default", "enabled"});
        Animator a;
        if (j.contains("enabled")) a.enabled = boolean(j["enabled"], p + ".enabled");
        if (!j.contains("clips") || !j["clips"].is_array()) fail(p + ".clips", "a list of clips");
        for (size_t i = 0; i < j["clips"].size(); ++i) {
            const json& c = j["clips"][i];
            std::string cp = p + ".clips[" + std::to_string(i) + "]";
            if (!c.is_object()) fail(cp, "a clip");
            allowKeys(c, cp, {"name", "length", "loop", "tracks", "events"});
            AnimClip clip;
            clip.name = str(c.value("name", json()), cp + ".name");
            if (c.contains("length")) clip.length = num(c["length"], cp + ".length");
            if (c.contains("loop")) clip.loop = boolean(c["loop"], cp + ".loop");
            if (c.contains("tracks")) {
                if (!c["tracks"].is_object()) fail(cp + ".tracks", "an object of channel: [[time, value], ...]");
                for (auto& [ch, keys] : c["tracks"].items()) {
                    std::string tp = cp + ".tracks." + ch;
                    AnimTrack t;
                    static const std::pair<const char*, AnimChannel> names[] = {
                        {"x", AnimChannel::PosX},          {"y", AnimChannel::PosY},
                        {"scaleX", AnimChannel::ScaleX},   {"scaleY", AnimChannel::ScaleY},
                        {"rotation", AnimChannel::Rotation}, {"alpha", AnimChannel::Alpha}};
                    bool found = false;
                    for (auto& [n, v] : names)
                        if (ch == n) { t.channel = v; found = true; }
                    if (!found) fail(tp, "a channel: x, y, scaleX, scaleY, rotation or alpha");
                    if (!keys.is_array()) fail(tp, "a list of [time, value]");
                    for (size_t k = 0; k < keys.size(); ++k) {
                        Vec2 kv = vec2(keys[k], tp + "[" + std::to_string(k) + "]");
                        t.keys.push_back({kv.x, kv.y});
                    }
                    clip.tracks.push_back(std::move(t));
                }
            }
            if (c.contains("events")) {
                if (!c["events"].is_array()) fail(cp + ".events", "a list of events");
                for (size_t k = 0; k < c["events"].size(); ++k) {
                    const json& e = c["events"][k];
                    std::string ep = cp + ".events[" + std::to_string(k) + "]";
                    if (!e.is_object()) fail(ep, "an event {\"time\", \"handler\"}");
                    allowKeys(e, ep, {"time", "handler", "arg"});
                    AnimEvent ev;
                    ev.time = num(e.value("time", json()), ep + ".time");
                    ev.handler = str(e.value("handler", json()), ep + ".handler");
                    if (e.contains("arg")) ev.arg = arg(e["arg"], ep + ".arg");
                    clip.events.push_back(ev);
                }
            }
            a.clips.push_back(std::move(clip));
        }
        if (j.contains("default")) {
            a.defaultClip = str(j["default"], p + ".default");
            bool found = false;
            for (auto& c : a.clips) found = found || c.name == a.defaultClip;
            if (!found) fail(p + ".default", "the name of one of the clips");
        }
        return a;
    }
    AudioSource audio(const json& j, const std::string& p) {
        if (!j.is_object()) fail(p, "an audio source");
        allowKeys(j, p, {"clip", "loop", "volume", "priority", "playOnAwake", "category"});
        AudioSource a;
        if (j.contains("clip")) a.clip = str(j["clip"], p + ".clip");
        if (j.contains("loop")) a.loop = boolean(j["loop"], p + ".loop");
        if (j.contains("volume")) a.volume = num(j["volume"], p + ".volume");
        if (j.contains("priority")) {
            a.priority = integer(j["priority"], p + ".priority");
            if (a.priority < 0 || a.priority > 256) fail(p + ".priority", "a priority from 0 to 256");
        }
        if (j.contains("playOnAwake")) a.playOnAwake = boolean(j["playOnAwake"], p + ".playOnAwake");
        if (j.contains("category")) {
            std::string c = str(j["category"], p + ".category");
            if (c == "music") a.category = SoundCategory::Music;
            else if (c == "effects") a.category = SoundCategory::Effects;
            else fail(p + ".category", "\"effects\" or \"music\"");
        }
        return a;
    }
    ParticleEmitter particles(const json& j, const std::string& p) {
        if (!j.is_object()) fail(p, "a particle emitter");
        allowKeys(j, p, {"image", "rate", "burst", "duration", "life", "speed", "direction", "spread", "gravity",
                         "size", "alpha", "area", "color", "order", "playing"});
        ParticleEmitter e;
        if (j.contains("image")) e.image = str(j["image"], p + ".image");
        if (j.contains("rate")) e.rate = num(j["rate"], p + ".rate");
        if (j.contains("burst")) e.burst = integer(j["burst"], p + ".burst");
        if (j.contains("duration")) e.duration = num(j["duration"], p + ".duration");
        if (j.contains("life")) e.life = num(j["life"], p + ".life");
        if (j.contains("speed")) e.speed = num(j["speed"], p + ".speed");
        if (j.contains("direction")) e.direction = num(j["direction"], p + ".direction");
        if (j.contains("spread")) e.spread = num(j["spread"], p + ".spread");
        if (j.contains("gravity")) e.gravity = vec2(j["gravity"], p + ".gravity");
        if (j.contains("size")) { Vec2 s = vec2(j["size"], p + ".size"); e.sizeStart = s.x; e.sizeEnd = s.y; }
        if (j.contains("alpha")) { Vec2 a = vec2(j["alpha"], p + ".alpha"); e.alphaStart = a.x; e.alphaEnd = a.y; }
        if (j.contains("area")) e.area = vec2(j["area"], p + ".area");
        if (j.contains("color")) e.color = color(j["color"], p + ".color");
        if (j.contains("order")) e.sortOrder = integer(j["order"], p + ".order");
        if (j.contains("playing") && boolean(j["playing"], p + ".playing")) e.play();
        return e;
    }
    Body2D body(const json& j, const std::string& p) {
        if (!j.is_object()) fail(p, "a body {\"dynamic\", \"gravityScale\"}");
        allowKeys(j, p, {"dynamic", "gravityScale"});
        Body2D b;
        if (j.contains("dynamic")) b.dynamic = boolean(j["dynamic"], p + ".dynamic");
        if (j.contains("gravityScale")) b.gravityScale = num(j["gravityScale"], p + ".gravityScale");
        return b;
    }
    Collider collider(const json& j, const std::string& p) {
        if (!j.is_object()) fail(p, "a collider {\"type\": \"box\"|\"circle\"|\"edge\", ...}");
        allowKeys(j, p, {"type", "enabled", "trigger", "offset", "size", "radius", "points"});
        Collider c;
        std::string t = str(j.value("type", json()), p + ".type");
        if (t == "box") c.shape = ColliderShape::Box;
        else if (t == "circle") c.shape = ColliderShape::Circle;
        else if (t == "edge") c.shape = ColliderShape::Edge;
        else fail(p + ".type", "\"box\", \"circle\" or \"edge\"");
        if (j.contains("enabled")) c.enabled = boolean(j["enabled"], p + ".enabled");
        if (j.contains("trigger")) c.trigger = boolean(j["trigger"], p + ".trigger");
        if (j.contains("offset")) c.offset = vec2(j["offset"], p + ".offset");
        if (j.contains("size")) c.size = vec2(j["size"], p + ".size");
        if (j.contains("radius")) c.radius = num(j["radius"], p + ".radius");
        if (j.contains("points")) {
            if (!j["points"].is_array()) fail(p + ".points", "a list of [x, y]");
            for (size_t i = 0; i < j["points"].size(); ++i) c.points.push_back(vec2(j["points"][i], p + ".points[" + std::to_string(i) + "]"));
        }
        if (c.shape == ColliderShape::Edge && c.points.size() < 2) fail(p + ".points", "at least two points for an edge");
        return c;
    }
    void ui(const json& j, const std::string& p, ObjectDef& d) {
        if (!j.is_object()) fail(p, "a UI element {\"size\", \"image\", \"button\", \"text\"}");
        allowKeys(j, p, {"size", "order", "image", "button", "text"});
        UIRect r;
        if (j.contains("size")) r.size = vec2(j["size"], p + ".size");
        if (j.contains("order")) r.sortOrder = integer(j["order"], p + ".order");
        d.uiRect = r;
        if (j.contains("image")) {
            const json& im = j["image"];
            std::string ip = p + ".image";
            if (!im.is_object()) fail(ip, "an image {\"sprite\", ...}");
            allowKeys(im, ip, {"sprite", "enabled", "color", "raycast"});
            UIImage img;
            if (im.contains("sprite")) img.sprite = str(im["sprite"], ip + ".sprite");
            if (im.contains("enabled")) img.enabled = boolean(im["enabled"], ip + ".enabled");
            if (im.contains("color")) img.color = color(im["color"], ip + ".color");
            if (im.contains("raycast")) img.raycast = boolean(im["raycast"], ip + ".raycast");
            d.uiImage = img;
        }
        if (j.contains("button")) {
            const json& b = j["button"];
            std::string bp = p + ".button";
            if (!b.is_object()) fail(bp, "a button {\"interactable\", \"onClick\"}");
            allowKeys(b, bp, {"interactable", "onClick"});
            UIButton btn;
            if (b.contains("interactable")) btn.interactable = boolean(b["interactable"], bp + ".interactable");
            if (b.contains("onClick")) {
                if (!b["onClick"].is_array()) fail(bp + ".onClick", "a list of bindings");
                for (size_t i = 0; i < b["onClick"].size(); ++i) {
                    const json& c = b["onClick"][i];
                    std::string cp = bp + ".onClick[" + std::to_string(i) + "]";
                    if (!c.is_object()) fail(cp, "a binding {\"target\", \"handler\", \"arg\"}");
                    allowKeys(c, cp, {"target", "handler", "arg"});
                    UIBindingDef bd;
                    bd.target = ref(c.value("target", json()), cp + ".target");
                    if (bd.target.empty()) fail(cp + ".target", "a reference {\"ref\": \"<id>\"}");
                    bd.handler = str(c.value("handler", json()), cp + ".handler");
                    if (c.contains("arg")) bd.arg = arg(c["arg"], cp + ".arg");
                    d.uiBindings.push_back(bd);
                }
            }
            d.uiButton = btn;
        }
        if (j.contains("text")) {
            const json& t = j["text"];
            std::string tp = p + ".text";
            if (!t.is_object()) fail(tp, "a text {\"text\", \"size\", \"color\"}");
            allowKeys(t, tp, {"text", "size", "color", "bold"});
            UIText txt;
            if (t.contains("text")) txt.text = str(t["text"], tp + ".text");
            if (t.contains("size")) txt.fontSize = num(t["size"], tp + ".size");
            if (t.contains("color")) txt.color = color(t["color"], tp + ".color");
            if (t.contains("bold")) txt.bold = boolean(t["bold"], tp + ".bold");
            d.uiText = txt;
        }
    }
    ScriptDef script(const json& j, const std::string& p) {
        if (!j.is_object()) fail(p, "a script {\"class\", \"fields\"}");
        allowKeys(j, p, {"class", "enabled", "fields"});
        ScriptDef s;
        s.path = p;
        std::string cls = str(j.value("class", json()), p + ".class");
        s.cls = m_reg.find(cls);
        if (!s.cls) fail(p + ".class", "the name of a script class (no class '" + cls + "')");
        if (j.contains("enabled")) s.enabled = boolean(j["enabled"], p + ".enabled");
        if (j.contains("fields")) {
            if (!j["fields"].is_object()) fail(p + ".fields", "an object of field: value");
            ValidateContext ctx{&m_ids, &m_templateIds};
            for (auto& [k, v] : j["fields"].items()) {
                const FieldInfo* f = s.cls->findField(k);
                if (!f) fail(p + ".fields." + k, "a field of " + cls + " (it has no field '" + k + "')");
                std::string e = f->check(v, ctx);
                if (!e.empty()) fail(p + ".fields." + k, e);
            }
            s.fields = j["fields"];
        }
        return s;
    }

    // Handler names: the scene button's messages, UI bindings and animation events must name
    // a handler of a script on the object that receives them.
    void checkHandlers(const SceneDef& scene) {
        std::map<std::string, const ObjectDef*> byId;
        for (auto& d : m_all)
            if (!d->id.empty()) byId[d->id] = d.get();
        auto answers = [](const ObjectDef& o, const std::string& handler) {
            for (auto& s : o.scripts)
                if (s.cls->findHandler(handler)) return true;
            return false;
        };
        for (auto& d : m_all) {
            for (size_t i = 0; i < d->uiBindings.size(); ++i) {
                auto& b = d->uiBindings[i];
                const ObjectDef* t = byId[b.target];
                if (t && !answers(*t, b.handler))
                    fail(d->path + ".ui.button.onClick[" + std::to_string(i) + "].handler",
                         "a handler of a script on '" + t->name + "' (none has '" + b.handler + "')");
            }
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
                    if (f.handlerOnField.empty() || !s.fields.contains(f.name)) continue;
                    std::string handler = s.fields[f.name].get<std::string>();
                    if (handler.empty()) continue;
                    const json& target = s.fields.value(f.handlerOnField, json());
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
    std::vector<std::shared_ptr<ObjectDef>> m_all;
};
}  // namespace

std::string readSceneDef(const std::string& fileName, const std::string& text, const ScriptRegistry& registry,
                         SceneDef& out) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::out_of_range& e) {
        // Well-formed, but a number too large for any number type (1e999).
        return fileName + ": " + whereReadingStopped(text) + ": expected a number from -1000000 to 1000000 (" + e.what() + ")";
    } catch (const json::exception& e) {
        return fileName + ": $: valid JSON expected (" + e.what() + "), near " + whereReadingStopped(text);
    }
    try {
        Reader(registry).readScene(root, out);
    } catch (const LoadError& e) {
        return fileName + ": " + e.path + ": expected " + e.expected;
    } catch (const json::exception& e) {
        return fileName + ": $: " + e.what();
    }
    return "";
}

}  // namespace dk
