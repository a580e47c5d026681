// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures a scene may show, read from its file: what a page fetches before the scene's
// first frame.
#include <gtest/gtest.h>

#include "platform/asset_source.h"
#include "platform/scene_pictures.h"
#include "platform/scene_reader.h"
#include "platform/testing/test_world.h"

namespace dk {
namespace {

// Reads scene JSON into a SceneDef, without starting an engine, and compares the list
// scenePictures makes of it with the expected one. The table's rows go through picturesOf, which
// sets up the script class and two pieces and checks that the scene was read. The Faces script
// holds texts alone and in a list, to show which of them count as pictures. The last test asks
// isPicturePath directly about single texts.
struct Faces : Script {
    std::vector<std::string> faces;
    std::string other;
    std::string clip;
};
}  // namespace
}  // namespace dk
DK_SCRIPT_NAME(dk::Faces);

namespace dk {
namespace {

std::vector<std::string> picturesOf(const std::string& json) {
    ScriptRegistry registry;
    registry.add(
        ClassBuilder<Faces>("Faces").field("faces", &Faces::faces).field("other", &Faces::other).field("clip", &Faces::clip).build());
    // A piece the scenes below may include, itself including another.
    MemoryAssets pieces;
    // The include inside this piece is written "pieces/ring.json", from the scenes folder and not
    // from the piece's own folder, just as a scene would write it.
    pieces.files["scenes/pieces/badge.json"] =
        R"({"name": "Badge", "sprite": {"image": "shell/badge.svg"}, "children": [{"include": "pieces/ring.json"}]})";
    pieces.files["scenes/pieces/ring.json"] = R"({"name": "Ring", "sprite": {"image": "shell/ring.svg"}})";
    SceneDef def;
    std::string error = readSceneDef("scenes/s.json", json, registry, pieces, def);
    // Does not stop the test: a scene that fails to read is reported here, and the row's
    // comparison still runs and names the case.
    EXPECT_EQ(error, "");
    return scenePictures(def);
}

TEST(ScenePictures, EveryPartThatShowsAPictureAtAnyDepthAndTheTemplates) {
    struct Case {
        const char* what;
        const char* json;
        std::vector<std::string> pictures;
    };
    // The expected lists are sorted and hold each picture once, and the comparison is exact:
    // "off.svg" comes before "on.svg" although the scene lists them the other way. f1.svg is both
    // a sprite's image and a frame, yet appears once. In the pieces row, the override replaces the
    // badge only in the second copy, so shell/badge.svg stays because of the first.
    const Case cases[] = {
        {"a sprite, a UI image, and a child's sprite",
         R"({"objects": [{"name": "A", "sprite": {"image": "shell/a.svg"}, "children": [
              {"name": "B", "children": [{"name": "C", "sprite": {"image": "juice/c.svg"}}]}]},
            {"name": "U", "ui": {"size": [1, 1], "image": {"sprite": "shell/u.svg"}}}]})",
         {"juice/c.svg", "shell/a.svg", "shell/u.svg"}},
        {"the frames of a sprite animation",
         R"({"objects": [{"name": "A", "sprite": {"image": "f1.svg"}, "spriteAnimation": {"frames": ["f1.svg", "f2.svg", "f3.svg"]}}]})",
         {"f1.svg", "f2.svg", "f3.svg"}},
        {"a particle emitter's picture, given or its default",
         R"({"objects": [{"name": "A", "particles": {"image": "fun/p.svg"}}, {"name": "B", "particles": {}}]})",
         {"fun/p.svg", "shell/particle_sparkle.svg"}},
        {"pictures a script is given, alone or in a list; other texts are not pictures",
         R"({"objects": [{"name": "A", "scripts": [{"class": "Faces", "fields": {"faces": ["on.svg", "off.svg"], "other": "x.svg", "clip": "click"}}]}]})",
         {"off.svg", "on.svg", "x.svg"}},
        {"templates, made only at run time, count too; each picture once",
         R"({"objects": [{"name": "A", "sprite": {"image": "same.svg"}}],
            "templates": [{"id": "t", "name": "T", "sprite": {"image": "same.svg"}, "children": [{"name": "K", "sprite": {"image": "k.svg"}}]}]})",
         {"k.svg", "same.svg"}},
        {"the pictures of an included piece and of the piece it includes; an override's picture replaces the piece's",
         R"({"objects": [{"include": "pieces/badge.json"},
            {"include": "pieces/badge.json", "name": "Other", "set": {"sprite.image": "shell/other.svg"}}]})",
         {"shell/badge.svg", "shell/other.svg", "shell/ring.svg"}},
        {"a scene of nothing shows nothing", R"({"objects": []})", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(picturesOf(c.json), c.pictures) << c.what;
}

TEST(ScenePictures, OnlySvgPathsArePictures) {
    for (const char* yes : {"a.svg", "shell/btn_play.svg", "x y.svg"}) EXPECT_TRUE(isPicturePath(yes)) << yes;
    // The ending must be the last thing in the text and must have something before it, so ".svg"
    // alone and "a.svg.png" are refused. Script texts such as the clip "click" are kept out of the
    // list in this way.
    for (const char* no : {"", ".svg", "click", "a.svg.png", "a.SVG2", "music_tune"}) EXPECT_FALSE(isPicturePath(no)) << no;
}

}  // namespace
}  // namespace dk
