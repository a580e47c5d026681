// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one table of script classes: names, scene-settable fields and handlers by name. Scene
// loading, button bindings, tween completions and delayed calls all go through it, so a name
// the table lacks is an error at load time instead of a silent no-op.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/handler_arg.h"
#include "platform/math.h"
#include "platform/refs.h"
#include "platform/script.h"
#include "platform/script_name.h"

namespace dk {

/// What field setters need while a scene file is being turned into objects.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    virtual Engine& engine() = 0;
    /// Calls `apply` with the object of scene id `id` once the whole file exists.
    virtual void resolveLater(const std::string& id, std::function<void(ObjectId)> apply) = 0;
    virtual TemplateRef findTemplate(const std::string& id) = 0;
};

/// What field checks need before anything is created.
struct ValidateContext {
    const std::set<std::string>* objectIds = nullptr;
    const std::set<std::string>* templateIds = nullptr;
};

struct FieldInfo {
    std::string name;
    /// "" when the JSON value fits, else what was expected.
    std::function<std::string(const nlohmann::json&, const ValidateContext&)> check;
    std::function<void(Script&, const nlohmann::json&, LoadContext&)> set;
    /// For handler-name fields: the name of the reference field whose object must answer it.
    std::string handlerOnField;
};

struct HandlerInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    bool sequence = false;
    std::function<void(Script&, const HandlerArg&)> call;
};

struct ScriptClass {
    std::string name;
    std::function<std::unique_ptr<Script>()> create;
    std::vector<FieldInfo> fields;
    std::vector<HandlerInfo> handlers;
    const HandlerInfo* findHandler(std::string_view n) const;
    const FieldInfo* findField(std::string_view n) const;
};

// ---- Field codecs: how a C++ field type is written in scene JSON.
template <class T, class = void> struct FieldCodec;

/// No value of a scene comes near this (world units, seconds, degrees, pixels, counts); a
/// larger one is a broken file, refused before it can overflow a float or an int.
constexpr double kSceneNumberLimit = 1e6;
/// "" when `j` is a number (`integer`: a whole one) within ±kSceneNumberLimit, else what was
/// expected instead.
std::string sceneNumberProblem(const nlohmann::json& j, bool integer = false);

template <> struct FieldCodec<bool> {
    static std::string check(const nlohmann::json& j, const ValidateContext&) { return j.is_boolean() ? "" : "true or false"; }
    static void set(bool& f, const nlohmann::json& j, LoadContext&) { f = j.get<bool>(); }
};
template <> struct FieldCodec<int32_t> {
    static std::string check(const nlohmann::json& j, const ValidateContext&) { return sceneNumberProblem(j, true); }
    static void set(int32_t& f, const nlohmann::json& j, LoadContext&) { f = j.get<int32_t>(); }
};
template <> struct FieldCodec<float> {
    static std::string check(const nlohmann::json& j, const ValidateContext&) { return sceneNumberProblem(j); }
    static void set(float& f, const nlohmann::json& j, LoadContext&) { f = j.get<float>(); }
};
template <> struct FieldCodec<std::string> {
    static std::string check(const nlohmann::json& j, const ValidateContext&) { return j.is_string() ? "" : "a text"; }
    static void set(std::string& f, const nlohmann::json& j, LoadContext&) { f = j.get<std::string>(); }
};
template <> struct FieldCodec<Vec3> {
    static std::string check(const nlohmann::json& j, const ValidateContext&);
    static void set(Vec3& f, const nlohmann::json& j, LoadContext&);
};
template <> struct FieldCodec<Vec2> {
    static std::string check(const nlohmann::json& j, const ValidateContext&);
    static void set(Vec2& f, const nlohmann::json& j, LoadContext&);
};
std::string checkObjectRef(const nlohmann::json& j, const ValidateContext& ctx);
template <> struct FieldCodec<ObjRef> {
    static std::string check(const nlohmann::json& j, const ValidateContext& c) { return checkObjectRef(j, c); }
    static void set(ObjRef& f, const nlohmann::json& j, LoadContext& ctx);
};
template <class P> struct FieldCodec<PartRef<P>> {
    static std::string check(const nlohmann::json& j, const ValidateContext& c) { return checkObjectRef(j, c); }
    static void set(PartRef<P>& f, const nlohmann::json& j, LoadContext& ctx) {
        f = PartRef<P>();
        if (!j.is_object()) return;
        Engine* e = &ctx.engine();
        ctx.resolveLater(j["ref"].get<std::string>(), [&f, e](ObjectId id) { f = PartRef<P>(ObjRef(e, id)); });
    }
};
template <> struct FieldCodec<TemplateRef> {
    static std::string check(const nlohmann::json& j, const ValidateContext& c);
    static void set(TemplateRef& f, const nlohmann::json& j, LoadContext& ctx);
};
template <class T> struct FieldCodec<std::vector<T>> {
    static std::string check(const nlohmann::json& j, const ValidateContext& c) {
        if (!j.is_array()) return "a list";
        for (size_t i = 0; i < j.size(); ++i) {
            std::string e = FieldCodec<T>::check(j[i], c);
            if (!e.empty()) return "a list of " + e + " (item " + std::to_string(i) + ")";
        }
        return "";
    }
    static void set(std::vector<T>& f, const nlohmann::json& j, LoadContext& ctx) {
        f.clear();
        f.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::set(f[i], j[i], ctx);
    }
};

/// Names of an enum's values as scene files write them.
template <class E> struct EnumNames;  // specialise: static constexpr std::pair<const char*, int> values[] = {...};

template <class E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string check(const nlohmann::json& j, const ValidateContext&) {
        // Any whole number the enum's int holds (scripts treat others as none of the names).
        if (j.is_number_integer()) return sceneNumberProblem(j, true);
        if (j.is_string())
            for (auto& [n, v] : EnumNames<E>::values)
                if (j.get<std::string>() == n) return "";
        std::string names;
        for (auto& [n, v] : EnumNames<E>::values) names += std::string(names.empty() ? "" : ", ") + n;
        return "one of " + names;
    }
    static void set(E& f, const nlohmann::json& j, LoadContext&) {
        if (j.is_number_integer()) {
            f = static_cast<E>(j.get<int>());
            return;
        }
        for (auto& [n, v] : EnumNames<E>::values)
            if (j.get<std::string>() == n) f = static_cast<E>(v);
    }
};

// ---- Builder.
/// The bare member name in "&Class::Member", as DK_MEMBER writes it.
constexpr std::string_view memberName(std::string_view qualified) {
    auto colon = qualified.rfind("::");
    return colon == std::string_view::npos ? qualified : qualified.substr(colon + 2);
}
/// A field or handler registered under its own C++ name, written once:
/// `.field(DK_MEMBER(&Blinker::Speed))` is `.field("Speed", &Blinker::Speed)`.
#define DK_MEMBER(memberPointer) std::string(::dk::memberName(#memberPointer)), memberPointer

template <class T> class ClassBuilder {
public:
    /// The class under the name its header gives it with DK_SCRIPT_NAME: the way the game's
    /// scripts register.
    ClassBuilder() : ClassBuilder(std::string(scriptClassName<T>())) {}
    /// Under a name of the caller's (a test's own probe classes, which have no header).
    explicit ClassBuilder(std::string className) {
        m_cls.name = std::move(className);
        m_cls.create = [] { return std::make_unique<T>(); };
    }
    template <class M> ClassBuilder& field(std::string name, M T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.check = [](const nlohmann::json& j, const ValidateContext& c) { return FieldCodec<M>::check(j, c); };
        f.set = [member](Script& s, const nlohmann::json& j, LoadContext& ctx) { FieldCodec<M>::set(static_cast<T&>(s).*member, j, ctx); };
        m_cls.fields.push_back(std::move(f));
        return *this;
    }
    /// A text field naming a handler that the object in reference field `targetField` must have.
    ClassBuilder& handlerNameField(std::string name, std::string T::*member, std::string targetField) {
        field(std::move(name), member);
        m_cls.fields.back().handlerOnField = std::move(targetField);
        return *this;
    }
    ClassBuilder& handler(std::string name, void (T::*fn)()) {
        return add(std::move(name), ArgKind::None, false, [fn](Script& s, const HandlerArg&) { (static_cast<T&>(s).*fn)(); });
    }
    ClassBuilder& handler(std::string name, void (T::*fn)(int32_t)) {
        return add(std::move(name), ArgKind::Int, false, [fn](Script& s, const HandlerArg& a) { (static_cast<T&>(s).*fn)(argInt(a)); });
    }
    ClassBuilder& handler(std::string name, void (T::*fn)(std::string_view)) {
        return add(std::move(name), ArgKind::Text, false, [fn](Script& s, const HandlerArg& a) { (static_cast<T&>(s).*fn)(argText(a)); });
    }
    ClassBuilder& handler(std::string name, TimedSequence (T::*fn)()) {
        return add(std::move(name), ArgKind::None, true,
                   [fn](Script& s, const HandlerArg&) { s.startSequence((static_cast<T&>(s).*fn)()); });
    }
    ClassBuilder& handler(std::string name, TimedSequence (T::*fn)(int32_t)) {
        return add(std::move(name), ArgKind::Int, true,
                   [fn](Script& s, const HandlerArg& a) { s.startSequence((static_cast<T&>(s).*fn)(argInt(a))); });
    }
    ScriptClass build() { return std::move(m_cls); }

    static int32_t argInt(const HandlerArg& a) {
        if (auto* i = std::get_if<int32_t>(&a)) return *i;
        return 0;
    }
    static std::string_view argText(const HandlerArg& a) {
        if (auto* s = std::get_if<std::string>(&a)) return *s;
        return {};
    }

private:
    ClassBuilder& add(std::string name, ArgKind k, bool seq, std::function<void(Script&, const HandlerArg&)> call) {
        m_cls.handlers.push_back(HandlerInfo{std::move(name), k, seq, std::move(call)});
        return *this;
    }
    ScriptClass m_cls;
};

class ScriptRegistry {
public:
    /// Adds a class; a duplicate class name, or a duplicate handler or field name within the
    /// class, throws std::logic_error (a programming error found at start-up).
    void add(ScriptClass cls);
    const ScriptClass* find(std::string_view className) const;
    std::vector<const ScriptClass*> all() const;

private:
    std::map<std::string, std::unique_ptr<ScriptClass>, std::less<>> m_classes;
};

}  // namespace dk
