// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A scene file read into plain data, checked, before any object is created from it. Templates
// for objects created at run time are kept in this form.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/object_parts.h"

namespace dk {

struct ScriptClass;

struct ScriptDef {
    const ScriptClass* cls = nullptr;
    bool enabled = true;
    nlohmann::json fields = nlohmann::json::object();
    std::string path;  ///< JSON path, for messages
};

struct UIBindingDef {
    std::string target;  ///< scene id
    std::string handler;
    HandlerArg arg;
};

struct ObjectDef {
    std::string id;  ///< "" when nothing refers to it
    std::string name;
    std::string tag;
    bool active = true;
    bool keep = false;
    Vec3 position{};
    float rotation = 0;
    Vec3 scale{1, 1, 1};
#define DK_DEF_PART(Type, getter, adder) std::optional<Type> getter;
    DK_OBJECT_PARTS(DK_DEF_PART)
#undef DK_DEF_PART
    std::vector<Collider> colliders;
    std::vector<UIBindingDef> uiBindings;
    std::vector<ScriptDef> scripts;
    std::vector<std::shared_ptr<ObjectDef>> children;
    std::string path;
};

/// How a station's scene offers itself on the selection screen (its top-level "station" key).
struct StationEntry {
    std::string picture;  ///< the sprite of its entry, under assets/sprites/
    int32_t order = 0;    ///< its place among the stations, smallest first
};

struct SceneDef {
    std::string name;
    Color background{1, 0.91f, 0.78f, 1};
    std::vector<std::shared_ptr<ObjectDef>> objects;
    std::map<std::string, std::shared_ptr<ObjectDef>> templates;
    std::optional<StationEntry> station;  ///< set in the scenes of drink stations
};

}  // namespace dk
