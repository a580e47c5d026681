// SPDX-License-Identifier: GPL-3.0-or-later
// The level steps by build index (nextlevel's next, previous, reset, home) go where they went
// before when the new stations are appended to the build list: no scene that steps forward is
// the last of the old list, so none steps into a new station.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "levels/fun_test_support.h"

namespace dk {
namespace {

const std::string kAssets = DK_SOURCE_DIR "/assets";
const std::vector<std::string> kNewScenes = {"10MakeLemonade", "11MakeHotChocolate", "12MakeBubbleTea", "13MyDrinks"};

bool hasNextlevel(const ObjectDef& d) {
    for (auto& s : d.scripts)
        if (s.cls->name == "nextlevel") return true;
    return false;
}

void collectIds(const ObjectDef& d, std::map<std::string, const ObjectDef*>& ids) {
    if (!d.id.empty()) ids[d.id] = &d;
    for (auto& c : d.children) collectIds(*c, ids);
}

/// The handlers that `d` (or its children) calls on objects with a nextlevel script: through a UI button, a
/// handler-name field (a scene button's ActionUp, a delayed send) or an animation event.
void collectSteps(const ObjectDef& d, const std::map<std::string, const ObjectDef*>& ids, std::set<std::string>& out) {
    auto target = [&](const std::string& id) {
        auto it = ids.find(id);
        return it == ids.end() ? nullptr : it->second;
    };
    for (auto& b : d.uiBindings)
        if (const ObjectDef* t = target(b.target); t && hasNextlevel(*t)) out.insert(b.handler);
    for (auto& s : d.scripts)
        for (auto& [key, value] : s.fields.items()) {
            const FieldInfo* f = s.cls->findField(key);
            if (!f || f->handlerOnField.empty() || !value.is_string()) continue;
            const nlohmann::json& ref = s.fields.contains(f->handlerOnField) ? s.fields[f->handlerOnField] : nlohmann::json();
            const ObjectDef* t = ref.is_object() ? target(ref["ref"].get<std::string>()) : &d;
            if (t && hasNextlevel(*t)) out.insert(value.get<std::string>());
        }
    if (d.animator && hasNextlevel(d))
        for (auto& clip : d.animator->clips)
            for (auto& e : clip.events) out.insert(e.handler);
    for (auto& c : d.children) collectSteps(*c, ids, out);
}

/// Where `handler` of the scene's nextlevel leads from `scene`, with `extra` scenes appended
/// to the game's build list ("" when it stays).
std::string stepTarget(const std::string& scene, const std::string& handler, const std::vector<std::string>& extra) {
    FunWorld w(kAssets);
    std::vector<std::string> list = w.engine().buildList();
    list.insert(list.end(), extra.begin(), extra.end());
    w.engine().setBuildList(list);
    w.load(scene);
    for (SceneObject* o : w.engine().allObjects())
        if (o->scriptByClass("nextlevel")) {
            w.engine().sendToScripts(*o, handler);
            return w.engine().pendingSceneName();
        }
    ADD_FAILURE() << scene << " has no nextlevel object";
    return "";
}

TEST(BuildList, AppendingTheNewStationsMovesNoLevelStep) {
    FunWorld w(kAssets);
    int steps = 0;
    for (const std::string& scene : w.engine().buildList()) {
        SceneDef def;
        std::string error;
        ASSERT_TRUE(w.engine().readScene(scene, def, &error)) << error;
        std::map<std::string, const ObjectDef*> ids;
        for (auto& o : def.objects) collectIds(*o, ids);
        std::set<std::string> handlers;
        for (auto& o : def.objects) collectSteps(*o, ids, handlers);
        for (const std::string& h : handlers) {
            if (!w.registry.find("nextlevel")->findHandler(h)) continue;  // another script of the object
            SCOPED_TRACE(scene + " " + h);
            ++steps;
            std::string before = stepTarget(scene, h, {});
            EXPECT_EQ(stepTarget(scene, h, kNewScenes), before);
            EXPECT_FALSE(before.empty());
        }
    }
    // The mud cleaning and the item hunt step on; the three activities reset and go home.
    EXPECT_GE(steps, 8);
}

}  // namespace
}  // namespace dk
