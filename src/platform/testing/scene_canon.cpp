// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/testing/scene_canon.h"

#include <algorithm>
#include <map>

#include "platform/script_registry.h"

namespace dk {

namespace {
using nlohmann::json;

// Flattens a scene definition into paths and compact JSON lines that can be compared or digested.
// Canon first walks the objects and then the templates, giving each a path and noting its id; only
// then does it write the lines, so a reference can name an object that comes later. The part
// overloads turn each component into JSON and are chosen by type through the part-list macro.
// Canon keeps plain pointers into the scene, which must therefore stay alive and unchanged while
// it is in use.
json vec(Vec2 v) { return {v.x, v.y}; }
json vec(Vec3 v) { return {v.x, v.y, v.z}; }
json col(Color c) { return {c.r, c.g, c.b, c.a}; }
// The type is kept, so the integer 1 and the string "1" give different lines; an argument that is
// neither becomes null.
json argOf(const HandlerArg& a) {
    if (auto* i = std::get_if<int32_t>(&a)) return *i;
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    return nullptr;
}

// The order of the keys here does not matter: nlohmann::json sorts the keys of an object, which
// keeps the text the same for equal values.
json part(const Sprite& s) {
    return {{"image", s.image},     {"size", vec(s.size)}, {"tint", col(s.tint)},       {"enabled", s.enabled},
            {"order", s.sortOrder}, {"flipX", s.flipX},    {"heldShadow", s.heldShadow}};
}
// time is left out, so two animations that differ only in how far they have run read alike.
json part(const SpriteAnimation& a) { return {{"frames", a.frames}, {"fps", a.fps}, {"enabled", a.enabled}, {"loop", a.loop}}; }
json part(const Animator& a) {
    json clips = json::array();
    for (auto& c : a.clips) {
        json tracks = json::array();
        for (auto& t : c.tracks) {
            json keys = json::array();
            for (auto& k : t.keys) keys.push_back({k.time, k.value});
            // Enums are written as their numbers, so reordering the channel enum changes the lines
            // and any digest taken of them.
            tracks.push_back({{"channel", static_cast<int>(t.channel)}, {"keys", keys}});
        }
        json events = json::array();
        for (auto& e : c.events) events.push_back({{"time", e.time}, {"handler", e.handler}, {"arg", argOf(e.arg)}});
        clips.push_back({{"name", c.name}, {"length", c.length}, {"loop", c.loop}, {"tracks", tracks}, {"events", events}});
    }
    return {{"clips", clips}, {"default", a.defaultClip}, {"enabled", a.enabled}};
}
json part(const AudioSource& a) {
    return {{"clip", a.clip},
            {"loop", a.loop},
            {"volume", a.volume},
            {"priority", a.priority},
            {"playOnAwake", a.playOnAwake},
            {"category", static_cast<int>(a.category)}};
}
json part(const ParticleEmitter& e) {
    return {{"image", e.image},
            {"rate", e.rate},
            {"burst", e.burst},
            {"duration", e.duration},
            {"life", e.life},
            {"speed", e.speed},
            {"direction", e.direction},
            {"spread", e.spread},
            {"gravity", vec(e.gravity)},
            {"size", {e.sizeStart, e.sizeEnd}},
            {"alpha", {e.alphaStart, e.alphaEnd}},
            {"area", vec(e.area)},
            {"color", col(e.color)},
            {"order", e.sortOrder},
            {"playing", e.playing},
            {"emitCarry", e.emitCarry}};
}
json part(const Body2D& b) { return {{"dynamic", b.dynamic}, {"gravityScale", b.gravityScale}}; }
json part(const UIRect& r) { return {{"size", vec(r.size)}, {"order", r.sortOrder}}; }
json part(const UIImage& i) { return {{"sprite", i.sprite}, {"enabled", i.enabled}, {"color", col(i.color)}, {"raycast", i.raycast}}; }
json part(const UIButton& b) { return {{"interactable", b.interactable}}; }  // its clicks are the object's bindings
json part(const UIText& t) { return {{"text", t.text}, {"size", t.fontSize}, {"color", col(t.color)}, {"bold", t.bold}}; }

// Written in full whatever the shape, so colliders that differ in any one of these values get
// different lines.
json collider(const Collider& c) {
    json points = json::array();
    for (auto p : c.points) points.push_back(vec(p));
    return {{"shape", static_cast<int>(c.shape)},
            {"enabled", c.enabled},
            {"trigger", c.trigger},
            {"offset", vec(c.offset)},
            {"size", vec(c.size)},
            {"radius", c.radius},
            {"points", points}};
}

class Canon {
public:
    explicit Canon(const SceneDef& scene) {
        name(scene.objects, "");
        // Templates by name, not by id: ids only link a reference to its object.
        std::vector<std::shared_ptr<ObjectDef>> templates;
        for (auto& [id, t] : scene.templates) templates.push_back(t);
        // Templates sharing a name keep the order in which the scene holds them, and that order
        // decides their "#k" numbers.
        std::stable_sort(templates.begin(), templates.end(), [](auto& a, auto& b) { return a->name < b->name; });
        name(templates, "@");
    }

    std::vector<CanonObject> objects(const SceneDef& scene) {
        std::vector<CanonObject> out;
        json head = {{"scene", scene.name}, {"background", col(scene.background)}};
        // The key appears only for a scene that has a station, so having none differs from having
        // one with empty values.
        if (scene.station) head["station"] = {{"picture", scene.station->picture}, {"order", scene.station->order}};
        out.push_back({"$scene", head.dump()});
        for (auto& o : m_order) out.push_back({m_paths[o], text(*o).dump()});
        return out;
    }

private:
    // Paths: names from the root, "#k" after a name that siblings share (k counts from 0).
    void name(const std::vector<std::shared_ptr<ObjectDef>>& list, const std::string& prefix) {
        std::map<std::string, int> count, seen;
        // Names are counted in full before any path is made, because the first of several equal
        // siblings needs its number too: A, B, A become A#0, B, A#1.
        for (auto& o : list) ++count[o->name];
        for (auto& o : list) {
            std::string p = prefix + o->name;
            if (count[o->name] > 1) p += "#" + std::to_string(seen[o->name]++);
            m_paths[o.get()] = p;
            // Objects without an id get a path but cannot be found by a reference. If an id occurs
            // twice the one named last wins, and templates are named after the scene's objects.
            if (!o->id.empty()) m_byId[o->id] = p;
            m_order.push_back(o.get());
            name(o->children, p + "/");
        }
    }

    /// A field's value with each {"ref": id} and {"template": id} written as the path it names.
    json resolved(const json& v) const {
        // Only an object with exactly one key and a string value is a reference; {"ref": "p7",
        // "x": 1} is copied as plain data. If p7 is the object at Menu/Play, {"ref": "p7"} becomes
        // {"ref": "Menu/Play"}. An unknown id becomes "?p7", which keeps the dangling reference
        // visible in the line.
        if (v.is_object() && v.size() == 1 && (v.contains("ref") || v.contains("template")) && v.begin()->is_string()) {
            auto it = m_byId.find(v.begin()->get<std::string>());
            return {{v.begin().key(), it == m_byId.end() ? "?" + v.begin()->get<std::string>() : it->second}};
        }
        if (v.is_object()) {
            json o = json::object();
            for (auto& [k, x] : v.items()) o[k] = resolved(x);
            return o;
        }
        if (v.is_array()) {
            json a = json::array();
            for (auto& x : v) a.push_back(resolved(x));
            return a;
        }
        if (v.is_number()) return v.get<double>();  // 2 and 2.0 set a field alike
        return v;
    }

    json text(const ObjectDef& d) const {
        json j = {{"name", d.name},         {"tag", d.tag},         {"active", d.active}, {"keep", d.keep}, {"position", vec(d.position)},
                  {"rotation", d.rotation}, {"scale", vec(d.scale)}};
// For each part type in DK_OBJECT_PARTS, the getter's name becomes the key and the matching part
// overload builds the value. A part type added to that list needs an overload above, and one the
// object lacks writes no key.
#define DK_CANON_PART(Type, getter, adder) \
    if (d.getter) j[#getter] = part(*d.getter);
        DK_OBJECT_PARTS(DK_CANON_PART)
#undef DK_CANON_PART
        if (!d.colliders.empty()) {
            json cs = json::array();
            for (auto& c : d.colliders) cs.push_back(collider(c));
            j["colliders"] = cs;
        }
        if (!d.uiBindings.empty()) {
            json bs = json::array();
            // A binding's target is a bare id. Wrapping it as a ref lets resolved turn it into a
            // path, so renaming ids leaves the line unchanged. The bindings keep their order.
            for (auto& b : d.uiBindings)
                bs.push_back({{"target", resolved(json{{"ref", b.target}})}, {"handler", b.handler}, {"arg", argOf(b.arg)}});
            j["onClick"] = bs;
        }
        if (!d.scripts.empty()) {
            json ss = json::array();
            for (auto& s : d.scripts) ss.push_back({{"class", s.cls->name}, {"enabled", s.enabled}, {"fields", resolved(s.fields)}});
            j["scripts"] = ss;
        }
        // Children have lines of their own, so only their number is written here; adding or
        // removing one still changes the parent's line.
        j["children"] = d.children.size();
        return j;
    }

    std::map<const ObjectDef*, std::string> m_paths;
    std::map<std::string, std::string> m_byId;
    std::vector<const ObjectDef*> m_order;
};
}  // namespace

std::vector<CanonObject> canonicalObjects(const SceneDef& scene) { return Canon(scene).objects(scene); }

std::string digestOf(const std::string& text) {
    uint64_t h = 0xcbf29ce484222325ULL;
    // The cast matters where char is signed: a byte of 0x80 or above would otherwise be
    // sign-extended and flip the upper bits of h as well.
    for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    static const char* hex = "0123456789abcdef";
    std::string out(16, '0');
    // Filled from the last digit back, lowest four bits first, so leading zeros stay: an h of 0x2a
    // gives fourteen zeros and then "2a".
    for (int i = 15; i >= 0; --i, h >>= 4) out[static_cast<size_t>(i)] = hex[h & 15];
    return out;
}

}  // namespace dk
