// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/scene_pictures.h"

#include <set>
#include <string_view>

namespace dk {

namespace {

// Takes texts of every kind and drops those that are no picture, so callers pass strings
// unfiltered. The set merges duplicates and keeps the sorted order that scenePictures() returns.
void add(std::set<std::string>& out, const std::string& path) {
    if (isPicturePath(path)) out.insert(path);
}

/// Script fields hold pictures as texts, alone or in lists and objects at any depth.
void addFromFields(std::set<std::string>& out, const nlohmann::json& value) {
    if (value.is_string()) add(out, value.get<std::string>());
    else if (value.is_array() || value.is_object())
        for (const auto& item : value) addFromFields(out, item);
}

// Absent parts and null children are skipped; the recursion takes in the whole subtree, inactive
// objects too.
void addFromObject(std::set<std::string>& out, const ObjectDef& o) {
    if (o.sprite) add(out, o.sprite->image);
    if (o.spriteAnimation)
        for (const std::string& frame : o.spriteAnimation->frames) add(out, frame);
    if (o.uiImage) add(out, o.uiImage->sprite);
    if (o.particles) add(out, o.particles->image);
    for (const ScriptDef& s : o.scripts) addFromFields(out, s.fields);
    for (const auto& child : o.children)
        if (child) addFromObject(out, *child);
}

}  // namespace

bool isPicturePath(const std::string& text) {
    constexpr std::string_view kEnd = ".svg";
    // The size test comes first because the subtraction would wrap on a shorter text. It is
    // strict, so a bare ".svg" is no picture; "a.svg" (5 characters) is compared from index 1.
    return text.size() > kEnd.size() && text.compare(text.size() - kEnd.size(), kEnd.size(), kEnd) == 0;
}

std::vector<std::string> scenePictures(const SceneDef& scene) {
    std::set<std::string> out;
    for (const auto& o : scene.objects)
        if (o) addFromObject(out, *o);
    for (const auto& [name, tpl] : scene.templates)
        if (tpl) addFromObject(out, *tpl);
    return {out.begin(), out.end()};
}

}  // namespace dk
