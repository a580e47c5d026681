// SPDX-License-Identifier: GPL-3.0-or-later
// Every recorded scene of the build reads into the objects recorded in tests/scenes/expanded/:
// one line an object, its path and the digest of its canonical form
// (platform/testing/scene_canon.h). The game's first nine scenes are recorded, so they may be
// rewritten freely (pieces, ids, layout) as long as their objects stay the same; a scene added
// later may be recorded too, and need not be. A change that means to change a recorded scene
// records it again with
//   DK_WRITE_SCENE_DIGESTS=1 build/release/tests/test_scenes --gtest_filter='ExpandedScenes.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "game/register_scripts.h"
#include "platform/testing/scene_canon.h"
#include "platform/testing/test_world.h"

namespace dk {
namespace {

const std::string kAssets = DK_SOURCE_DIR "/assets";
const std::string kRecorded = DK_SOURCE_DIR "/tests/scenes/expanded/";

struct Read {
    std::vector<CanonObject> objects;
    std::string error;
};

Read readScene(const std::string& name) {
    TestWorld w(kAssets);
    registerAllScripts(w.registry);
    SceneDef def;
    Read r;
    if (w.engine().readScene(name, def, &r.error)) r.objects = canonicalObjects(def);
    return r;
}

std::vector<std::string> recordedLines(const std::string& name) {
    std::ifstream in(kRecorded + name + ".digest");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    return lines;
}

std::string lineOf(const CanonObject& o) { return digestOf(o.text) + " " + o.path; }

TEST(ExpandedScenes, EverySceneReadsIntoTheObjectsRecorded) {
    TestWorld w(kAssets);
    registerAllScripts(w.registry);
    // DK_WRITE_SCENE_DIGESTS=1 records the recorded scenes again; =all records every scene.
    const char* writeWhat = std::getenv("DK_WRITE_SCENE_DIGESTS");
    const bool write = writeWhat != nullptr, writeAll = write && std::string(writeWhat) == "all";
    // The scenes that must never change by accident are recorded: losing one is a failure.
    for (const char* name : {"01MainMenu", "02Selection", "03MakeMilkShake", "04MakeJuice", "05FunCorner", "06FruitBoard", "07MudCleaning",
                             "08ItemHunt", "09FruitSlicing"})
        EXPECT_FALSE(recordedLines(name).empty()) << name << ": nothing recorded in " << kRecorded;
    for (const std::string& name : w.engine().buildList()) {
        Read r = readScene(name);
        ASSERT_EQ(r.error, "") << name;
        if (write && !writeAll && recordedLines(name).empty()) continue;
        if (write) {
            std::ofstream out(kRecorded + name + ".digest");
            out << "# " << name << ": an object a line, its canonical form's digest and its path (src/platform/testing/scene_canon.h)\n";
            for (auto& o : r.objects) out << lineOf(o) << "\n";
            continue;
        }
        std::vector<std::string> recorded = recordedLines(name);
        if (recorded.empty()) continue;  // not recorded: a scene added since
        for (size_t i = 0; i < std::max(recorded.size(), r.objects.size()); ++i) {
            std::string now = i < r.objects.size() ? lineOf(r.objects[i]) : "(no object)";
            std::string then = i < recorded.size() ? recorded[i] : "(no object)";
            if (now == then) continue;
            ADD_FAILURE() << name << ": object " << i << " differs from the one recorded\n  recorded: " << then << "\n  read:     " << now
                          << "\n  its canonical form: " << (i < r.objects.size() ? r.objects[i].text : "");
            break;
        }
    }
}

// The canonical form sees what builds an object, and nothing else.
TEST(ExpandedScenes, TheCanonicalFormSeesValuesAndTargetsNotIdsOrLayout) {
    auto objectsOf = [](const std::string& json) {
        TestWorld w;
        registerAllScripts(w.registry);
        w.memory.files["scenes/S.json"] = json;
        SceneDef def;
        std::string error;
        EXPECT_TRUE(w.engine().readScene("S", def, &error)) << error;
        return canonicalObjects(def);
    };
    const std::string base =
        R"({"objects": [{"id": "a", "name": "A", "position": [1, 2]}, {"name": "B", "scripts": [{"class": "BackKeyScene"}, {"class": "StepHint", "fields": {"Items": [{"ref": "a"}]}}]}]})";
    auto same = objectsOf(base);
    struct Case {
        const char* json;
        bool equal;
    };
    const Case cases[] = {
        // Another id, another layout, a written default: the same objects.
        {R"({"objects": [{"id": "x", "name": "A", "position": [1.0, 2, 0]},
                          {"name": "B", "active": true, "scripts": [{"class": "BackKeyScene"}, {"class": "StepHint", "fields": {"Items": [{"ref": "x"}]}}]}]})",
         true},
        {R"({"objects": [{"id": "a", "name": "A", "position": [1, 2.5]}, {"name": "B", "scripts": [{"class": "BackKeyScene"}, {"class": "StepHint", "fields": {"Items": [{"ref": "a"}]}}]}]})",
         false},
        // The reference now names another object.
        {R"({"objects": [{"id": "a", "name": "A", "position": [1, 2]}, {"id": "b", "name": "B", "scripts": [{"class": "BackKeyScene"}, {"class": "StepHint", "fields": {"Items": [{"ref": "b"}]}}]}]})",
         false},
        // Scripts in another order.
        {R"({"objects": [{"id": "a", "name": "A", "position": [1, 2]}, {"name": "B", "scripts": [{"class": "StepHint", "fields": {"Items": [{"ref": "a"}]}}, {"class": "BackKeyScene"}]}]})",
         false},
    };
    for (auto& c : cases) {
        auto other = objectsOf(c.json);
        ASSERT_EQ(other.size(), same.size()) << c.json;
        bool equal = true;
        for (size_t i = 0; i < same.size(); ++i) equal = equal && other[i].path == same[i].path && other[i].text == same[i].text;
        EXPECT_EQ(equal, c.equal) << c.json;
    }
}

}  // namespace
}  // namespace dk
