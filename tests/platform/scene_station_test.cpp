// SPDX-License-Identifier: GPL-3.0-or-later
// A scene's top-level "station" entry: read when it is there, and a broken one is a load error
// naming its path, like any other key of a scene file.
#include <gtest/gtest.h>

#include "platform/testing/test_world.h"

namespace dk {
namespace {

// Both tests put small scene files into the in-memory files of a fresh TestWorld, so no case sees
// another's scene. The first reads each with readScene and compares the optional station in the
// SceneDef; the second expects loadSceneNow to fail with a message that starts from the broken
// key's path.
TEST(SceneStation, ReadWhenThere) {
    struct Case {
        const char* json;
        bool station;
        const char* picture;
        int32_t order;
    };
    // Key order must not matter, so one row puts station after objects. An order left out reads as
    // 0, and a negative one is kept.
    const Case cases[] = {
        {R"({"objects": []})", false, "", 0},
        {R"({"station": {"picture": "lemonade/pick_lemonade.svg", "order": 3}, "objects": []})", true, "lemonade/pick_lemonade.svg", 3},
        {R"({"objects": [], "station": {"picture": "a/b.svg", "order": -2}})", true, "a/b.svg", -2},
        {R"({"station": {"picture": "a/b.svg"}, "objects": []})", true, "a/b.svg", 0},
    };
    for (const Case& c : cases) {
        TestWorld w;
        w.memory.files["scenes/s.json"] = c.json;
        SceneDef def;
        std::string error;
        ASSERT_TRUE(w.engine().readScene("s", def, &error)) << error;
        // This must be an ASSERT: it ends the test on a mismatch, before an empty optional could
        // be dereferenced below.
        ASSERT_EQ(def.station.has_value(), c.station) << c.json;
        if (!c.station) continue;
        EXPECT_EQ(def.station->picture, c.picture);
        EXPECT_EQ(def.station->order, c.order);
    }
}

TEST(SceneStation, ABrokenEntryNamesItsPath) {
    struct Case {
        const char* json;
        // A fragment looked for anywhere in the message, so a row can stop early: the 1e12 row,
        // too large for an int32_t, pins the path and "expected" but not the wording after it.
        const char* expected;
    };
    // The last two rows misspell a key, inside station and at the top level; both must be refused,
    // not skipped.
    const Case cases[] = {
        {R"({"station": 3, "objects": []})", "$.station: expected a station {\"picture\""},
        {R"({"station": {"order": 1}, "objects": []})", "$.station: expected a station"},
        {R"({"station": {"picture": 4}, "objects": []})", "$.station.picture: expected a text"},
        {R"({"station": {"picture": ""}, "objects": []})", "$.station.picture: expected the path of a sprite"},
        {R"({"station": {"picture": "a.svg", "order": "1"}, "objects": []})", "$.station.order: expected an integer"},
        {R"({"station": {"picture": "a.svg", "order": 1.5}, "objects": []})", "$.station.order: expected an integer"},
        {R"({"station": {"picture": "a.svg", "order": 1e12}, "objects": []})", "$.station.order: expected"},
        {R"({"station": {"picture": "a.svg", "oder": 1}, "objects": []})", "$.station.oder: expected one of the keys picture, order"},
        {R"({"stations": {}, "objects": []})", "$.stations: expected one of the keys scene, background, objects, templates, station"},
    };
    for (const Case& c : cases) {
        TestWorld w;
        w.memory.files["scenes/bad.json"] = c.json;
        std::string error;
        EXPECT_FALSE(w.engine().loadSceneNow("bad", &error)) << c.json;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "message: " << error << "\nwanted: " << c.expected;
    }
}

}  // namespace
}  // namespace dk
