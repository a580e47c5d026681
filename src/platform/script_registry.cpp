// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/script_registry.h"

#include <stdexcept>

#include "platform/engine.h"

namespace dk {

// Finds script classes, handlers and fields by exact name, and converts scene JSON into field
// values. Each codec pairs a check, which returns "" or a phrase for what was expected, with a set
// that relies on the check having passed and does not test shapes or ranges again. Object
// references are filled in later through the LoadContext, while template references are looked up
// at once.
const HandlerInfo* ScriptClass::findHandler(std::string_view n) const {
    for (auto& h : handlers)
        if (h.name == n) return &h;
    return nullptr;
}

const FieldInfo* ScriptClass::findField(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

void ScriptRegistry::add(ScriptClass cls) {
    if (m_classes.count(cls.name)) throw std::logic_error("script class registered twice: " + cls.name);
    for (size_t i = 0; i < cls.handlers.size(); ++i)
        for (size_t k = i + 1; k < cls.handlers.size(); ++k)
            if (cls.handlers[i].name == cls.handlers[k].name)
                throw std::logic_error(cls.name + ": handler registered twice: " + cls.handlers[i].name);
    for (size_t i = 0; i < cls.fields.size(); ++i)
        for (size_t k = i + 1; k < cls.fields.size(); ++k)
            if (cls.fields[i].name == cls.fields[k].name)
                throw std::logic_error(cls.name + ": field registered twice: " + cls.fields[i].name);
    // Copied first because cls is moved from before the map builds its key; passing cls.name
    // itself could store an emptied name.
    std::string name = cls.name;
    m_classes.emplace(name, std::make_unique<ScriptClass>(std::move(cls)));
}

const ScriptClass* ScriptRegistry::find(std::string_view className) const {
    auto it = m_classes.find(className);
    return it == m_classes.end() ? nullptr : it->second.get();
}

std::vector<const ScriptClass*> ScriptRegistry::all() const {
    std::vector<const ScriptClass*> out;
    // The map keeps its keys sorted, so the list comes out in name order; the registry still owns
    // the classes.
    for (auto& [n, c] : m_classes) out.push_back(c.get());
    return out;
}

// ---- Codecs.
std::string sceneNumberProblem(const nlohmann::json& j, bool integer) {
    // The JSON library types 5.0 as a float, so it fails the integer test although its value is
    // whole.
    if (integer ? !j.is_number_integer() : !j.is_number()) return integer ? "an integer" : "a number";
    // Compared as a double, before any narrowing to float or int32_t. Both ends count as inside:
    // 1000000 passes, 1000001 does not.
    double v = j.get<double>();
    if (v >= -kSceneNumberLimit && v <= kSceneNumberLimit) return "";
    return integer ? "a whole number from -1000000 to 1000000" : "a number from -1000000 to 1000000";
}

namespace {
bool isNumberArray(const nlohmann::json& j, size_t minN, size_t maxN) {
    if (!j.is_array() || j.size() < minN || j.size() > maxN) return false;
    for (auto& v : j)
        if (!sceneNumberProblem(v).empty()) return false;
    return true;
}
}  // namespace

std::string FieldCodec<Vec3>::check(const nlohmann::json& j, const ValidateContext&) {
    return isNumberArray(j, 2, 3) ? "" : "[x, y] or [x, y, z]";
}
void FieldCodec<Vec3>::set(Vec3& f, const nlohmann::json& j, LoadContext&) {
    // A missing third number means z is 0: [3, 4] becomes (3, 4, 0).
    f = {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 0.0f};
}
std::string FieldCodec<Vec2>::check(const nlohmann::json& j, const ValidateContext&) { return isNumberArray(j, 2, 2) ? "" : "[x, y]"; }
void FieldCodec<Vec2>::set(Vec2& f, const nlohmann::json& j, LoadContext&) { f = {j[0].get<float>(), j[1].get<float>()}; }

std::string checkObjectRef(const nlohmann::json& j, const ValidateContext& ctx) {
    if (j.is_null()) return "";
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string() || j.size() != 1) return "a reference {\"ref\": \"<id>\"} or null";
    std::string id = j["ref"].get<std::string>();
    // Without an id set only the shape is checked, and an unknown id passes.
    if (ctx.objectIds && !ctx.objectIds->count(id)) return "the id of an object of this file (no object has id '" + id + "')";
    return "";
}

void FieldCodec<ObjRef>::set(ObjRef& f, const nlohmann::json& j, LoadContext& ctx) {
    // Cleared first, so null drops any default the script gave the field.
    f = ObjRef();
    if (!j.is_object()) return;
    Engine* e = &ctx.engine();
    // The callback keeps a reference to the field itself, so the field must stay at the same
    // address until the ids are resolved. The list codec resizes its vector before setting items
    // for this to hold.
    ctx.resolveLater(j["ref"].get<std::string>(), [&f, e](ObjectId id) { f = ObjRef(e, id); });
}

std::string FieldCodec<TemplateRef>::check(const nlohmann::json& j, const ValidateContext& ctx) {
    if (j.is_null()) return "";
    if (!j.is_object() || !j.contains("template") || !j["template"].is_string()) return "a template {\"template\": \"<id>\"} or null";
    std::string id = j["template"].get<std::string>();
    if (ctx.templateIds && !ctx.templateIds->count(id)) return "the id of a template of this file (none has id '" + id + "')";
    return "";
}

void FieldCodec<TemplateRef>::set(TemplateRef& f, const nlohmann::json& j, LoadContext& ctx) {
    f = j.is_object() ? ctx.findTemplate(j["template"].get<std::string>()) : TemplateRef{};
}

}  // namespace dk
