// SPDX-License-Identifier: GPL-3.0-or-later
// Broken scene files fail to load with one message naming the file, the JSON path and what was
// expected; a scene that loads is complete.
#include <gtest/gtest.h>

#include "platform/testing/test_world.h"

namespace dk {
namespace {

// Feeds scene JSON held in memory to loadSceneNow and checks whether it loads, what the error
// says, and what objects the world holds afterwards. Most tests are tables: a loop builds a new
// TestWorld for each row, stores the row's text under the scene's path, loads it by its bare name
// and looks for the row's text in the message. Where rows use the Holder script, its class is
// registered in the world before the load, with just the fields those rows need. No state passes
// from one row to the next, so a new case is usually one more row.
enum class Mood { Calm, Busy };

struct Holder : Script {
    ObjRef other;
    int32_t count = 0;
    std::string target;
    float speed = 0;
    Mood mood = Mood::Calm;
    // Registered as a handler in the first test, so the row that asks for 'Pong' fails on a script
    // that does have a handler, only not one of that name.
    void Ping() {}
};
}  // namespace

// The numbers must match the enumerators' values, Calm 0 and Busy 1. The names are what a scene
// file writes, and the error for an unknown name such as "Sleepy" lists them in this order. The
// specialization stands in dk itself, after the unnamed namespace closes, because C++ wants it in
// a namespace that encloses the template.
template <> struct EnumNames<Mood> { static constexpr std::pair<const char*, int> values[] = {{"Calm", 0}, {"Busy", 1}}; };
}  // namespace dk
DK_SCRIPT_NAME(dk::Holder);

namespace dk {
namespace {

// Both members point at string literals, so a row owns nothing. The unnamed namespace matters
// here: the scene pieces tests have a BadCase with other member types, and the two may be linked
// into one program.
struct BadCase {
    const char* json;
    const char* expected;  // part of the message
};

TEST(SceneFile, BrokenFilesNameTheFilePathAndWhatWasExpected) {
    // The last rows find the reading order by taking broken parts away one at a time. With ui,
    // colliders, body and sprite all wrong, sprite is named; without sprite it is body, then
    // colliders. The text lists ui and colliders first, so the order that counts is the reader's
    // and not the file's. The same is done inside ui: size, then image, then button. A change of
    // reading order has to change these rows and the lists of keys together.
    const BadCase cases[] = {
        {R"({"objects": [ {"name": "A"}, )", "scenes/bad.json: $: valid JSON expected"},
        {R"({"objects": [{"nam": "A"}]})", "$.objects[0].nam: expected one of the keys"},
        {R"({"objects": [{"name": 3}]})", "$.objects[0].name: expected a text"},
        {R"({"objects": [{"name": "A", "position": [1]}]})", "$.objects[0].position: expected [x, y] or [x, y, z]"},
        {R"({"objects": [{"name": "A", "scripts": [{"class": "Nope"}]}]})",
         "$.objects[0].scripts[0].class: expected the name of a script class (no class 'Nope')"},
        {R"({"objects": [{"name": "A", "scripts": [{"class": "Holder", "fields": {"cuont": 1}}]}]})",
         "$.objects[0].scripts[0].fields.cuont: expected a field of Holder"},
        {R"({"objects": [{"name": "A", "scripts": [{"class": "Holder", "fields": {"count": 1.5}}]}]})",
         "fields.count: expected an integer"},
        {R"({"objects": [{"name": "A", "scripts": [{"class": "Holder", "fields": {"other": {"ref": "ghost"}}}]}]})",
         "no object has id 'ghost'"},
        {R"({"objects": [{"id": "a", "name": "A", "ui": {"button": {"onClick": [{"target": {"ref": "a"}, "handler": "Pong"}]}}, "scripts": [{"class": "Holder"}]}]})",
         "onClick[0].handler: expected a handler of a script on 'A' (none has 'Pong')"},
        {R"({"objects": [{"id": "a", "name": "A"}, {"id": "a", "name": "B"}]})", "$.objects[1].id: expected an id used once"},
        {R"({"objects": [{"name": "A", "colliders": [{"type": "square"}]}]})",
         "$.objects[0].colliders[0].type: expected \"box\", \"circle\" or \"edge\""},
        {R"({"objects": [{"name": "A", "sprite": {"image": "x.svg", "tint": "red"}}]})", "$.objects[0].sprite.tint: expected a colour"},
        {R"({"objects": [{"name": "A", "audio": {"priority": 300}}]})", "$.objects[0].audio.priority: expected a priority from 0 to 256"},
        {R"({"objects": [{"name": "A", "scripts": [{"class": "Holder", "fields": {"other": "a"}}]}]})",
         "fields.other: expected a reference"},
        {R"([1, 2])", "$: expected an object"},
        // The keys an object and its UI element take, all named, in the order they are read.
        {R"({"objects": [{"name": "A", "nam": 1}]})",
         "$.objects[0].nam: expected one of the keys id, name, tag, active, keep, position, rotation, scale, sprite, "
         "spriteAnimation, animator, audio, particles, body, colliders, ui, scripts, children, comment"},
        {R"({"objects": [{"name": "A", "ui": {"txt": {}}}]})",
         "$.objects[0].ui.txt: expected one of the keys size, order, image, button, text"},
        {R"({"objects": [{"name": "A", "ui": {"text": 3}}]})", "$.objects[0].ui.text: expected a text {\"text\", \"size\", \"color\"}"},
        {R"({"objects": [{"name": "A", "ui": {"image": {"sprite": "a.svg", "tint": 1}}}]})",
         "$.objects[0].ui.image.tint: expected one of the keys sprite, enabled, color, raycast"},
        // Of several broken parts, the first in reading order is named.
        {R"({"objects": [{"name": "A", "ui": 1, "colliders": 2, "body": 3, "sprite": {}}]})", "$.objects[0].sprite.image: expected"},
        {R"({"objects": [{"name": "A", "ui": 1, "colliders": 2, "body": 3}]})", "$.objects[0].body: expected a body"},
        {R"({"objects": [{"name": "A", "ui": 1, "colliders": 2}]})", "$.objects[0].colliders: expected a list of colliders"},
        {R"({"objects": [{"name": "A", "ui": {"text": 1, "button": 2, "image": 3, "size": 4}}]})", "$.objects[0].ui.size: expected [x, y]"},
        {R"({"objects": [{"name": "A", "ui": {"text": 1, "button": 2, "image": 3}}]})", "$.objects[0].ui.image: expected an image"},
        {R"({"objects": [{"name": "A", "ui": {"text": 1, "button": 2}}]})", "$.objects[0].ui.button: expected a button"},
    };
    for (auto& c : cases) {
        TestWorld w;
        // Must come before the load: with no class of that name, a row about a field would stop at
        // the "class" key, as the 'Nope' row does. Only "other" and "count" are made known as
        // fields, which is why "cuont" is refused.
        w.registry.add(ClassBuilder<Holder>("Holder")
                           .field("other", &Holder::other)
                           .field("count", &Holder::count)
                           .handler("Ping", &Holder::Ping)
                           .build());
        // The file is stored under its full path, while loadSceneNow below takes only "bad".
        w.memory.files["scenes/bad.json"] = c.json;
        std::string error;
        EXPECT_FALSE(w.engine().loadSceneNow("bad", &error)) << c.json;
        // Checked apart from the row's text because most rows start at the JSON path or later, and
        // so would not notice a message that lost the file's name.
        EXPECT_NE(error.find("scenes/bad.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "message: " << error << "\nwanted: " << c.expected;
        // Some rows break only after a good object, such as the second object that repeats the id
        // "a". The first one must not stay behind either.
        EXPECT_TRUE(w.engine().allObjects().empty()) << "a failed load creates nothing";
    }
}

// A number no scene needs (too large for a float, an int, or any number at all) is a broken
// file like any other: a message with the path, never an abort.
TEST(SceneFile, NumbersOutOfRangeNameThePath) {
    // The rows cross different limits. 1e999 does not fit a double, 1e300 fits a double but not a
    // float, and 3000000000 is above the largest 32-bit int, 2147483647. A tint of 1e30 would fit
    // a float and is still refused, so the allowed range decides and not just the type. In the
    // first row the number is the whole file, and the range is reported rather than the missing
    // object.
    const BadCase cases[] = {
        {R"(1e999)", "scenes/bad.json: $: expected a number from -1000000 to 1000000"},
        {R"({"objects": [{"name": "A", "position": [1e999, 0]}]})", "scenes/bad.json: $.objects[0].position[0]: expected a number from"},
        {R"({"objects": [{"name": "A"}, {"name": "B", "rotation": -1e999}]})",
         "scenes/bad.json: $.objects[1].rotation: expected a number from"},
        {R"({"objects": [{"name": "A", "children": [{"name": "C", "scale": [1, 2e999]}]}]})",
         "$.objects[0].children[0].scale[1]: expected a number from"},
        {R"({"objects": [], "templates": [{"id": "t", "name": "T", "sprite": {"image": "x.svg", "size": [1E+400, 1]}}]})",
         "$.templates[0].sprite.size[0]: expected a number from"},
        {R"({"objects": [{"name": "A", "position": [1e300, 0]}]})", "$.objects[0].position[0]: expected a number from -1000000 to 1000000"},
        {R"({"objects": [{"name": "A", "scale": 1e39}]})", "$.objects[0].scale: expected a number from"},
        {R"({"objects": [{"name": "A", "sprite": {"image": "x.svg", "order": 3000000000}}]})",
         "$.objects[0].sprite.order: expected a whole number from"},
        {R"({"objects": [{"name": "A", "particles": {"burst": 99999999999999}}]})",
         "$.objects[0].particles.burst: expected a whole number from"},
        {R"({"objects": [{"name": "A", "sprite": {"image": "x.svg", "tint": [1, 1, 1e30]}}]})",
         "$.objects[0].sprite.tint[2]: expected a number from"},
        {R"({"objects": [{"name": "A", "scripts": [{"class": "Holder", "fields": {"speed": 1e300}}]}]})",
         "fields.speed: expected a number from"},
        {R"({"objects": [{"name": "A", "scripts": [{"class": "Holder", "fields": {"count": 99999999999}}]}]})",
         "fields.count: expected a whole number from"},
        {R"({"objects": [{"name": "A", "scripts": [{"class": "Holder", "fields": {"mood": 99999999999}}]}]})",
         "fields.mood: expected a whole number from"},
        {R"({"objects": [{"name": "A", "scripts": [{"class": "Holder", "fields": {"mood": "Sleepy"}}]}]})",
         "fields.mood: expected one of Calm, Busy"},
    };
    for (auto& c : cases) {
        TestWorld w;
        // "mood" is tested both ways: as a number it is checked against a range, as a text it is
        // looked up in EnumNames<Mood>.
        w.registry.add(ClassBuilder<Holder>("Holder")
                           .field("count", &Holder::count)
                           .field("speed", &Holder::speed)
                           .field("mood", &Holder::mood)
                           .build());
        w.memory.files["scenes/bad.json"] = c.json;
        std::string error;
        EXPECT_FALSE(w.engine().loadSceneNow("bad", &error)) << c.json;
        // Only the rows whose text starts with scenes/bad.json check the file's name here.
        EXPECT_NE(error.find(c.expected), std::string::npos) << "message: " << error << "\nwanted: " << c.expected;
        EXPECT_TRUE(w.engine().allObjects().empty()) << "a failed load creates nothing";
    }
}

TEST(SceneFile, SyntaxErrorsSayNearWhichPathReadingStopped) {
    // The first two rows hold the same JSON because a row looks for one piece of text only: one
    // wants the kind of error, the other the place. Reading stops where the second number of [1, }
    // should be, hence position[1]. In the last row the comma after the first object is missing,
    // and the place named is the element about to start, objects[1].
    const BadCase cases[] = {
        {R"({"objects": [{"name": "A"}, {"name": "B", "position": [1, }]})", "valid JSON expected"},
        {R"({"objects": [{"name": "A"}, {"name": "B", "position": [1, }]})", "near $.objects[1].position[1]"},
        {R"({"objects": [{"name": "A", "sprite": {"image": tru}}]})", "near $.objects[0].sprite.image"},
        {R"({"objects": [{"name": "A"} {"name": "B"}]})", "near $.objects[1]"},
    };
    for (auto& c : cases) {
        // No script class is registered, as no row has scripts.
        TestWorld w;
        w.memory.files["scenes/bad.json"] = c.json;
        std::string error;
        EXPECT_FALSE(w.engine().loadSceneNow("bad", &error)) << c.json;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "message: " << error << "\nwanted: " << c.expected;
    }
}

/// `depth` objects, each the only child of the one before: the last one's keys are `leaf`, the
/// first one's start with `top`.
std::string chain(int depth, const std::string& leaf = R"("name": "Leaf")", const std::string& top = "") {
    // `top` is put in as it is, so it has to end with its own comma, as in "id": "t", followed by
    // a space.
    std::string text = "{" + top;
    // Counts from 1, so it opens depth - 1 parents around the leaf. chain(1) is {"name": "Leaf"}
    // and chain(2) is {"name": "A", "children": [{"name": "Leaf"}]}.
    for (int i = 1; i < depth; ++i) text += R"("name": "A", "children": [{)";
    text += leaf;
    // Closes as many as were opened above; the brace of the first object is closed by the return.
    for (int i = 1; i < depth; ++i) text += "}]";
    return text + "}";
}

// Objects nested past any real scene are refused, naming where, before any walk over the
// scene's JSON (the pieces' expansion, the reader's) can run out of stack (10,000 deep) or of
// memory (100,000 deep): in the scene, in a template, in a piece, or made of pieces.
TEST(SceneFile, DeepNestingIsRefusedNamingThePath) {
    std::string deepest = "$.objects[0]";
    // The 65th object lies 64 steps below the first, so the loop adds 64 steps. The template row
    // reuses them: substr(12) cuts off "$.objects[0]", which is 12 characters long.
    for (int i = 1; i < 65; ++i) deepest += ".children[0]";
    // A key and its value without braces, so that it can serve both as the leaf of a chain and as
    // the content of a whole object.
    const std::string include = R"("include": "pieces/deep.json")";
    // The limit is tested from both sides, 64 loads and 65 does not, for objects and for
    // templates. In the last row neither text is too deep alone: the piece's first object takes
    // the place of the 40th, which makes 39 + 40 = 79 levels.
    const struct {
        std::string what, scene, piece;
        std::string says;  ///< "" = it loads; else the message's start
    } cases[] = {
        {"64 deep", R"({"objects": [)" + chain(64) + "]}", "", ""},
        {"64 deep, a template", R"({"objects": [], "templates": [)" + chain(64, R"("name": "Leaf")", R"("id": "t", )") + "]}", "", ""},
        {"65 deep", R"({"objects": [)" + chain(65) + "]}", "",
         "scenes/deep.json: " + deepest + ": expected objects nested at most 64 deep (this one is too deeply nested)"},
        {"65 deep, a template", R"({"objects": [], "templates": [{"id": "t", "name": "T", "children": [)" + chain(64) + "]}]}", "",
         "scenes/deep.json: $.templates[0]" + deepest.substr(12) + ": expected objects nested at most 64 deep"},
        {"10,000 deep", R"({"objects": [)" + chain(10000) + "]}", "", "scenes/deep.json: $.objects[0].children[0].children[0]"},
        {"10,000 deep, a template", R"({"objects": [], "templates": [)" + chain(10000, R"("name": "Leaf")", R"("id": "t", )") + "]}", "",
         "scenes/deep.json: $.templates[0].children[0]"},
        {"100,000 deep", R"({"objects": [)" + chain(100000) + "]}", "", "scenes/deep.json: $.objects[0].children[0].children[0]"},
        {"a piece 10,000 deep", R"({"objects": [{)" + include + "}]}", chain(10000),
         "scenes/deep.json: $.objects[0].include: expected a piece nested at most 160 levels deep (scenes/pieces/deep.json: "
         "$.children[0].children[0]"},
        {"40 deep under a piece 40 deep", R"({"objects": [)" + chain(40, include) + "]}", chain(40), "scenes/deep.json: $.objects[0]"},
    };
    for (const auto& c : cases) {
        TestWorld w;
        w.memory.files["scenes/deep.json"] = c.scene;
        // An empty `piece` means the row includes none, so no file is made for it.
        if (!c.piece.empty()) w.memory.files["scenes/pieces/deep.json"] = c.piece;
        std::string error;
        bool loaded = w.engine().loadSceneNow("deep", &error);
        // Has to be decided before the check of the message's start, since every text starts with
        // "" and that check would pass without proving anything.
        if (c.says.empty()) {
            EXPECT_TRUE(loaded) << c.what << ": " << error;
            continue;
        }
        EXPECT_FALSE(loaded) << c.what;
        // rfind from position 0 can match only at the very start, so this asks whether the message
        // begins with the text. The message is cut to 400 characters when printed because the
        // paths can be long.
        EXPECT_EQ(error.rfind(c.says, 0), 0u) << c.what << ": " << error.substr(0, 400);
        EXPECT_NE(error.find("too deeply nested"), std::string::npos) << c.what << ": " << error.substr(0, 400);
        // The path of the 65th object takes 12 + 64 * 12 = 780 characters. Spelled out to the end,
        // the path of 10,000 objects would take about 120,000, so this bound fails if a message
        // ever writes such a path in full.
        EXPECT_LT(error.size(), 3000u) << c.what << ": a message of a few lines";
    }
}

TEST(SceneFile, AFailedLoadKeepsTheCurrentScene) {
    TestWorld w;
    // A scene has to be running first: the tests above start from an empty world and could not
    // show that a failed load leaves existing objects alone.
    w.loadSceneText("good", R"({"objects": [{"name": "Keeper"}]})");
    w.memory.files["scenes/bad.json"] = "{";
    std::string error;
    EXPECT_FALSE(w.engine().loadSceneNow("bad", &error));
    EXPECT_EQ(w.engine().activeSceneName(), "good");
    // The name alone would not prove it, since the objects could be gone while the name stayed.
    EXPECT_NE(w.engine().find("Keeper"), nullptr);
    // The other way to fail: the file is not there at all, so there is no JSON to read.
    EXPECT_FALSE(w.engine().loadSceneNow("missing", &error));
    EXPECT_NE(error.find("no such scene"), std::string::npos);
}

TEST(SceneFile, ReferencesResolveForwardsAndToParts) {
    TestWorld w;
    w.registry.add(ClassBuilder<Holder>("Holder").field("other", &Holder::other).build());
    // A refers to "b" before the file gets to that object, so resolving each reference as it is
    // read would find nothing. "b" is the id used by the reference; "B" is the name used by the
    // lookup below.
    w.loadSceneText("s", R"({"objects": [
      {"name": "A", "scripts": [{"class": "Holder", "fields": {"other": {"ref": "b"}}}]},
      {"id": "b", "name": "B"}]})");
    // Compares addresses: the reference has to lead to the very object in the world, not to one
    // that looks the same.
    EXPECT_EQ(w.obj("A").script<Holder>()->other.get(), &w.obj("B"));
}

}  // namespace
}  // namespace dk
