// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/scene_pieces.h"

#include <algorithm>
#include <set>
#include <variant>

#include "platform/asset_source.h"
#include "platform/json_depth.h"
#include "platform/script_registry.h"

namespace dk {

namespace {
using nlohmann::json;

/// The first problem stops the expansion: where it was written, what was expected there.
struct Problem {
    // A path as ScenePieces::where() gives it, with the key at fault added where there is one;
    // expand() puts it in front of the message.
    std::string where;
    std::string expected;
};

// Any other key in an include entry is an error, so a misspelt override is reported instead of
// being ignored. "comment" is accepted and then read by nothing here.
const char* const kEntryKeys[] = {"include", "id", "name", "active", "position", "fields", "set", "comment"};

bool isEntryKey(const std::string& k) { return std::find(std::begin(kEntryKeys), std::end(kEntryKeys), k) != std::end(kEntryKeys); }

std::string entryKeyList() {
    std::string list;
    for (const char* k : kEntryKeys) list += std::string(list.empty() ? "" : ", ") + k;
    return list;
}

/// "pieces/<name>.json": a file of the pieces folder itself, nothing that could leave it.
bool isPieceName(const std::string& name) {
    const std::string head = "pieces/", tail = ".json";
    // With <=, at least one character must stand between head and tail: "pieces/.json" has exactly
    // 7 + 5 characters and is refused.
    if (name.size() <= head.size() + tail.size() || name.rfind(head, 0) != 0) return false;
    if (name.compare(name.size() - tail.size(), tail.size(), tail) != 0) return false;
    std::string file = name.substr(head.size());
    // The length 4 is given because the set holds a NUL character, at which a plain literal would
    // end. Two dots in a row are refused anywhere in the name, even in "a..b".
    return file.find_first_of(std::string("/\\:\0", 4)) == std::string::npos && file.find("..") == std::string::npos;
}

std::string nameOf(const json& object) {
    auto it = object.find("name");
    return it != object.end() && it->is_string() ? it->get<std::string>() : "?";
}

/// "Child/Path:Rest" into the child path and the rest ("" and the whole key without a colon).
std::pair<std::string, std::string> splitKey(const std::string& key) {
    // The last colon splits, so a child's name may hold a colon but a class or key path may not.
    // "Rays/Left:sprite.size" gives "Rays/Left" and "sprite.size".
    size_t colon = key.rfind(':');
    if (colon == std::string::npos) return {"", key};
    return {key.substr(0, colon), key.substr(colon + 1)};
}

using KeyStep = std::variant<std::string, size_t>;

/// "animator.clips[0].tracks.x" into its steps; empty when it is not such a path.
std::vector<KeyStep> keySteps(const std::string& path) {
    // Names become text steps and bracketed numbers index steps: "clips[0].x" gives "clips", 0,
    // "x". Any malformed part empties the whole result, which overrideValues() reports as a bad
    // key path.
    std::vector<KeyStep> steps;
    size_t i = 0;
    while (i < path.size()) {
        size_t end = path.find_first_of(".[", i);
        if (end == std::string::npos) end = path.size();
        // A name must have at least one character, which refuses ".a", "a..b" and a path that
        // starts with "[0]".
        if (end == i) return {};
        steps.emplace_back(path.substr(i, end - i));
        i = end;
        while (i < path.size() && path[i] == '[') {
            size_t close = path.find(']', i);
            // Refuses "[]" and more than six digits (close - i counts the digits plus one), so the
            // index stays at or below 999999 and the sum below cannot overflow.
            if (close == std::string::npos || close == i + 1 || close - i > 7) return {};
            size_t index = 0;
            for (size_t k = i + 1; k < close; ++k) {
                if (path[k] < '0' || path[k] > '9') return {};
                index = index * 10 + static_cast<size_t>(path[k] - '0');
            }
            steps.emplace_back(index);
            i = close + 1;
        }
        if (i < path.size()) {
            // After a name and its indexes only a dot with something behind it may follow: "a[0]b"
            // and "a." are both refused.
            if (path[i] != '.' || i + 1 == path.size()) return {};
            ++i;
        }
    }
    return steps;
}

/// The value one step below `v`, or null when it has none there.
json* valueAt(json& v, const KeyStep& step) {
    // The kind of step must fit the container: a name finds nothing in an array, and an index
    // nothing in an object.
    if (auto* k = std::get_if<std::string>(&step)) {
        if (!v.is_object()) return nullptr;
        auto it = v.find(*k);
        return it == v.end() ? nullptr : &*it;
    }
    size_t i = std::get<size_t>(step);
    return v.is_array() && i < v.size() ? &v[i] : nullptr;
}

// Walks down "children" only, so an "id" key inside a part or a script's fields is not taken for
// an object's id.
void collectIds(const json& object, std::set<std::string>& ids) {
    if (!object.is_object()) return;
    if (auto it = object.find("id"); it != object.end() && it->is_string()) ids.insert(it->get<std::string>());
    if (auto it = object.find("children"); it != object.end() && it->is_array())
        for (auto& c : *it) collectIds(c, ids);
}

/// {"ref": id} and {"template": id} anywhere in `v`, for an id of `ids`, renamed by `rename`.
template <class Rename> void renameRefs(json& v, const std::set<std::string>& ids, const Rename& rename) {
    // Only an object with this single key is a reference; one with further keys is searched like
    // any other value. An id outside `ids` stays as it is, since it names an object of the
    // including file.
    if (v.is_object() && v.size() == 1 && (v.contains("ref") || v.contains("template"))) {
        json& id = v.begin().value();
        if (id.is_string() && ids.count(id.get<std::string>())) id = rename(id.get<std::string>());
        return;
    }
    if (v.is_object() || v.is_array())
        for (auto& x : v) renameRefs(x, ids, rename);
}

// Must visit the same objects as collectIds(), or a reference would be renamed while its target
// keeps the old id.
template <class Rename> void renameIds(json& object, const Rename& rename) {
    if (!object.is_object()) return;
    if (auto it = object.find("id"); it != object.end() && it->is_string()) *it = rename(it->get<std::string>());
    if (auto it = object.find("children"); it != object.end() && it->is_array())
        for (auto& c : *it) renameIds(c, rename);
}

/// The piece's object takes `id`; every other id X of the piece becomes "<id>.X".
void prefixIds(json& piece, const std::string& id) {
    // With id "d1", a piece whose root is "door" and child is "knob" ends up with "d1" and
    // "d1.knob"; a reference to "knob" becomes "d1.knob", and one to "lamp", which the piece
    // lacks, stays. Nested pieces were prefixed earlier, so prefixes stack from the outside in:
    // "a.b.knob".
    std::set<std::string> own;
    collectIds(piece, own);
    auto root = piece.find("id");
    // A copy, because renameIds() changes the root's id first and `rename` still has to compare
    // the children's ids with the old one. Without a root id it is null, which equals no text.
    const json rootId = root != piece.end() ? *root : json();
    auto rename = [&](const std::string& x) { return rootId == x ? id : id + "." + x; };
    renameRefs(piece, own, rename);
    renameIds(piece, rename);
    // Covers a piece whose root had no id to rename.
    piece["id"] = id;
}

std::string item(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }
}  // namespace

// Problems thrown at any depth end here as one message, and the scene may then be partly expanded.
// The piece count, the origins and the loaded pieces are not cleared between calls, so each scene
// needs a ScenePieces of its own.
std::string ScenePieces::expand(json& scene) {
    try {
        if (!scene.is_object()) return "";
        for (const char* list : {"objects", "templates"})
            if (auto it = scene.find(list); it != scene.end()) expandList(*it, std::string("$.") + list);
    } catch (const Problem& p) { return p.where + ": expected " + p.expected; }
    return "";
}

std::string ScenePieces::where(const std::string& path) const {
    const std::pair<std::string, std::string>* best = nullptr;
    for (auto& o : m_origins) {
        const std::string& p = o.first;
        // The character after the prefix must end a step, or "$.objects[0].name" would also claim
        // "$.objects[0].names".
        bool inside = path.compare(0, p.size(), p) == 0 && (path.size() == p.size() || path[p.size()] == '.' || path[p.size()] == '[');
        if (inside && (!best || p.size() >= best->first.size())) best = &o;  // the latest of the closest
    }
    // The rest of the path is appended to the origin. If "$.objects[3]" came from "$.objects[3] >
    // pieces/a.json: $", then "$.objects[3].sprite" gives "$.objects[3] > pieces/a.json:
    // $.sprite".
    return best ? best->second + path.substr(best->first.size()) : path;
}

void ScenePieces::record(const std::string& path, const std::string& origin) {
    // What was recorded inside `path` is replaced by this.
    std::erase_if(m_origins, [&](const auto& o) {
        // Without this, a piece's older origin for "sprite.size" would still win in where(), being
        // longer, after an outer override replaced all of "sprite". An entry for the same path may
        // stay, because where() prefers the later of two equals.
        return o.first.size() > path.size() && o.first.compare(0, path.size(), path) == 0 &&
               (o.first[path.size()] == '.' || o.first[path.size()] == '[');
    });
    m_origins.emplace_back(path, origin);
}

void ScenePieces::expandList(json& list, const std::string& path) {
    if (!list.is_array()) return;  // the reader names it
    for (size_t i = 0; i < list.size(); ++i) {
        json& entry = list[i];
        if (entry.is_object() && entry.contains("include")) {
            // The entry holds the overrides and is read until included() returns, so it is
            // replaced only afterwards. The result is already expanded inside and needs no second
            // pass.
            json piece = included(entry, item(path, i));
            entry = std::move(piece);
        } else {
            expandChildren(entry, item(path, i));
        }
    }
}

void ScenePieces::expandChildren(json& object, const std::string& path) {
    if (!object.is_object()) return;
    if (auto it = object.find("children"); it != object.end()) expandList(*it, path + ".children");
}

json ScenePieces::included(const json& entry, const std::string& at) {
    // Taken before record() below: from then on where(at) answers with a place inside the piece,
    // while messages about this entry must name the file that wrote it.
    const std::string here = where(at);
    for (auto& [k, v] : entry.items())
        if (!isEntryKey(k)) throw Problem{here + "." + k, "one of the keys of an include entry: " + entryKeyList()};
    const json& include = entry.at("include");
    if (!include.is_string()) throw Problem{here + ".include", "the piece's file, \"pieces/<name>.json\""};
    const std::string name = include.get<std::string>();
    if (!isPieceName(name)) throw Problem{here + ".include", "a file of the pieces folder, \"pieces/<name>.json\" (not \"" + name + "\")"};
    // m_including holds only the pieces still open, so using one piece twice side by side is fine.
    // If a includes b and b includes a, the chain reads "pieces/a.json > pieces/b.json >
    // pieces/a.json".
    if (auto it = std::find(m_including.begin(), m_including.end(), name); it != m_including.end()) {
        std::string chain;
        for (; it != m_including.end(); ++it) chain += *it + " > ";
        throw Problem{here + ".include", "a piece that does not include itself (" + chain + name + ")"};
    }
    // The cycle check does not limit pieces that each include several others, whose number can
    // multiply with each level; this count does. Repeated uses of one piece count each time, and
    // the 1001st is refused.
    if (++m_count > kMaxPieces) throw Problem{here + ".include", "at most " + std::to_string(kMaxPieces) + " included pieces in a scene"};

    // A copy: the overrides must not reach the cached piece, which later entries use again, and a
    // nested load() may move the cache's elements.
    json piece = load(name, here);
    record(at, here + " > " + name + ": $");
    if (!piece.is_object()) throw Problem{where(at), "an object"};
    m_including.push_back(name);
    // The piece's root may itself be an include entry. It is expanded at the same path, with its
    // own overrides applied before those of this entry.
    if (piece.contains("include")) piece = included(piece, at);
    else expandChildren(piece, at);
    m_including.pop_back();

    // The piece's own ids first, then what the including file writes (in its own ids).
    if (auto it = entry.find("id"); it != entry.end()) {
        if (!it->is_string()) throw Problem{here + ".id", "a text"};
        // Runs before any override is applied, so a reference inside an override value is not
        // prefixed and keeps naming an id of the including file.
        prefixIds(piece, it->get<std::string>());
        record(at + ".id", here + ".id");
    }
    for (const char* key : {"name", "active", "position"})
        if (auto it = entry.find(key); it != entry.end()) {
            // A new root name cannot disturb the child paths below, which start at the root's
            // children; it only shows up in later messages.
            piece[key] = *it;
            record(at + "." + key, here + "." + key);
        }
    if (auto it = entry.find("fields"); it != entry.end()) overrideFields(piece, *it, at, here + ".fields", name);
    // Comes after "fields", so a "set" path can reach a script field that "fields" has just added,
    // and wins where both write the same value.
    if (auto it = entry.find("set"); it != entry.end()) overrideValues(piece, *it, at, here + ".set", name);
    return piece;
}

// The returned reference holds only until the next load(), as adding to m_loaded may move its
// elements.
const json& ScenePieces::load(const std::string& piece, const std::string& entryWhere) {
    for (auto& [name, j] : m_loaded)
        if (name == piece) return j;
    auto text = m_assets.read("scenes/" + piece);
    if (!text) throw Problem{entryWhere + ".include", "a piece that exists (there is no scenes/" + piece + ")"};
    json j;
    try {
        j = json::parse(*text);
    } catch (const json::exception& e) {
        throw Problem{entryWhere + ".include", "a piece of valid JSON (scenes/" + piece + ": " + e.what() + ")"};
    }
    // Checked before the piece is cached or walked, because the id and reference functions above
    // recurse with the nesting of the JSON.
    if (std::string deep = tooDeepAt(j); !deep.empty())
        throw Problem{entryWhere + ".include", "a piece nested at most " + std::to_string(kMaxJsonLevels) + " levels deep (scenes/" +
                                                   piece + ": " + deep + " is too deeply nested)"};
    m_loaded.emplace_back(piece, std::move(j));
    return m_loaded.back().second;
}

ScenePieces::Target ScenePieces::child(json& piece, const std::string& childPath, const std::string& at, const std::string& written,
                                       const std::string& pieceName) {
    // An empty path leaves the piece's own object as the target; otherwise each name between
    // slashes goes down one level, with "A/B" meaning child B of child A.
    Target t{&piece, at, {}};
    size_t from = 0;
    while (!childPath.empty() && from <= childPath.size()) {
        // Without a further slash, find() gives npos and min() turns it into the end of the text;
        // `from` then passes the size and ends the loop.
        size_t to = std::min(childPath.find('/', from), childPath.size());
        std::string name = childPath.substr(from, to - from);
        from = to + 1;
        json* found = nullptr;
        int matches = 0;
        if (auto it = t.object->find("children"); it != t.object->end() && it->is_array())
            for (size_t i = 0; i < it->size(); ++i)
                if ((*it)[i].is_object() && nameOf((*it)[i]) == name && matches++ == 0) {
                    // The first match is kept, but the search goes on counting so that two
                    // children of the same name are reported instead of one being picked silently.
                    found = &(*it)[i];
                    t.path = item(t.path + ".children", i);
                    t.children.push_back(i);
                }
        std::string owner = "'" + nameOf(*t.object) + "'";
        if (matches == 0)
            throw Problem{written, "a path of child names in the piece (" + pieceName + ": " + owner + " has no child '" + name + "')"};
        if (matches > 1)
            throw Problem{written, "a path naming one child at each step (" + pieceName + ": " + owner + " has " + std::to_string(matches) +
                                       " children named '" + name + "')"};
        // Moves down only now, since the search and the messages above still need the parent.
        t.object = found;
    }
    return t;
}

// Each key is resolved and written in turn. Unlike in overrideValues() this needs no separate
// look-up pass, because only script fields change here, never a name or class that a later key is
// found by.
void ScenePieces::overrideFields(json& piece, const json& fields, const std::string& at, const std::string& written,
                                 const std::string& pieceName) {
    if (!fields.is_object()) throw Problem{written, "an object of \"Class\" or \"Child/Path:Class\": {\"field\": value}"};
    for (auto& [key, values] : fields.items()) {
        const std::string kp = written + "." + key;
        auto [childPath, cls] = splitKey(key);
        Target t = child(piece, childPath, at, kp, pieceName);
        json* script = nullptr;
        std::string scriptPath;
        int matches = 0;
        if (auto it = t.object->find("scripts"); it != t.object->end() && it->is_array())
            for (size_t i = 0; i < it->size(); ++i) {
                json& s = (*it)[i];
                // The null default equals no class text, so a script without a "class" never
                // matches.
                if (s.is_object() && s.value("class", json()) == cls && matches++ == 0) {
                    script = &s;
                    scriptPath = item(t.path + ".scripts", i);
                }
            }
        std::string owner = "'" + nameOf(*t.object) + "'";
        if (matches == 0)
            throw Problem{
                kp, "the class of a script of the piece's object (" + pieceName + ": " + owner + " has no script of class '" + cls + "')"};
        if (matches > 1)
            throw Problem{kp, "a class that one script of the object has (" + pieceName + ": " + owner + " has " + std::to_string(matches) +
                                  " scripts of class '" + cls + "')"};
        if (!values.is_object()) throw Problem{kp, "an object of field: value"};
        // A class the registry does not know gives null, and its fields are then taken unchecked.
        const ScriptClass* sc = m_registry.find(cls);
        if (!script->contains("fields")) (*script)["fields"] = json::object();
        json& into = (*script)["fields"];
        // This value was written by the piece, not by the override, so the message asks where()
        // for its place instead of using kp.
        if (!into.is_object()) throw Problem{where(scriptPath + ".fields"), "an object of field: value"};
        for (auto& [field, value] : values.items()) {
            if (sc && !sc->findField(field))
                throw Problem{kp + "." + field, "a field of " + cls + " (" + pieceName + ": " + cls + " has no field '" + field + "')"};
            // Adds the field or replaces its whole value; nested objects are not merged.
            into[field] = value;
            record(scriptPath + ".fields." + field, kp + "." + field);
        }
    }
}

void ScenePieces::overrideValues(json& piece, const json& values, const std::string& at, const std::string& written,
                                 const std::string& pieceName) {
    if (!values.is_object()) throw Problem{written, "an object of \"key.path\" or \"Child/Path:key.path\": value"};
    // An override whose target was found, held as a route of indexes and steps. A pointer to the
    // target could dangle once an earlier assignment replaces a value around it. `value` may be a
    // pointer, as the include entry does not change meanwhile.
    struct Assignment {
        std::vector<size_t> children;
        std::vector<KeyStep> steps;
        const json* value;
        std::string path, written;
    };
    std::vector<Assignment> todo;
    for (auto& [key, value] : values.items()) {
        const std::string kp = written + "." + key;
        auto [childPath, keyPath] = splitKey(key);
        std::vector<KeyStep> steps = keySteps(keyPath);
        if (steps.empty()) throw Problem{kp, "a key path such as \"sprite.size\" or \"animator.clips[0].tracks.x\""};
        Target t = child(piece, childPath, at, kp, pieceName);
        // `path` is the full place in the expanded scene, for record(); `walked` is the part of
        // the key path followed so far, so that the message names the first step that is missing.
        std::string path = t.path, walked;
        json* v = t.object;
        for (auto& step : steps) {
            if (auto* k = std::get_if<std::string>(&step)) {
                walked += (walked.empty() ? "" : ".") + *k;
                path += "." + *k;
            } else {
                walked += "[" + std::to_string(std::get<size_t>(step)) + "]";
                path += "[" + std::to_string(std::get<size_t>(step)) + "]";
            }
            v = v ? valueAt(*v, step) : nullptr;
            // "set" only replaces values that exist and never adds a key, so a misspelt path is an
            // error.
            if (!v) throw Problem{kp, "a value that the piece has (" + pieceName + ": '" + nameOf(*t.object) + "' has no " + walked + ")"};
        }
        todo.push_back({t.children, steps, &value, path, kp});
    }
    // Every target is found by the piece's own names before any value changes (a new name too).
    for (auto& a : todo) {
        // The route is walked again because earlier assignments may have changed what lies along
        // it. Keys come in sorted order, so "sprite" is set before "sprite.size"; if the new
        // sprite has no size, the second walk ends in null and is reported.
        json* v = &piece;
        for (size_t i : a.children) {
            v = v ? valueAt(*v, KeyStep(std::string("children"))) : nullptr;
            v = v ? valueAt(*v, KeyStep(i)) : nullptr;
        }
        for (auto& step : a.steps) v = v ? valueAt(*v, step) : nullptr;
        if (!v) throw Problem{a.written, "a value that the piece has and no other override of this entry replaces"};
        *v = *a.value;
        // Also drops the origins recorded inside the replaced value, which no longer describe it.
        record(a.path, a.written);
    }
}

}  // namespace dk
