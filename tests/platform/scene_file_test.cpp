// Broken scene files fail to load with one message naming the file, the JSON path and what was
// expected; a scene that loads is complete.
#include <gtest/gtest.h>

#include "platform/testing/test_world.h"

namespace dk {
namespace {

struct Holder : Script {
    ObjRef other;
    int32_t count = 0;
    std::string target;
    void Ping() {}
};
}  // namespace
}  // namespace dk
DK_SCRIPT_NAME(dk::Holder);

namespace dk {
namespace {

struct BadCase {
    const char* json;
    const char* expected;  // part of the message
};

TEST(SceneFile, BrokenFilesNameTheFilePathAndWhatWasExpected) {
    const BadCase cases[] = {
        {R"({"objects": [ {"name": "A"}, )", "scenes/bad.json: $: valid JSON expected"},
        {R"({"objects": [{"nam": "A"}]})", "$.objects[0].nam: expected one of the keys"},
        {R"({"objects": [{"name": 3}]})", "$.objects[0].name: expected a text"},
        {R"({"objects": [{"name": "A", "position": [1]}]})", "$.objects[0].position: expected [x, y] or [x, y, z]"},
        {R"({"objects": [{"name": "A", "scripts": [{"class": "Nope"}]}]})", "$.objects[0].scripts[0].class: expected the name of a script class (no class 'Nope')"},
        {R"({"objects": [{"name": "A", "scripts": [{"class": "Holder", "fields": {"cuont": 1}}]}]})", "$.objects[0].scripts[0].fields.cuont: expected a field of Holder"},
        {R"({"objects": [{"name": "A", "scripts": [{"class": "Holder", "fields": {"count": 1.5}}]}]})", "fields.count: expected an integer"},
        {R"({"objects": [{"name": "A", "scripts": [{"class": "Holder", "fields": {"other": {"ref": "ghost"}}}]}]})", "no object has id 'ghost'"},
        {R"({"objects": [{"id": "a", "name": "A", "ui": {"button": {"onClick": [{"target": {"ref": "a"}, "handler": "Pong"}]}}, "scripts": [{"class": "Holder"}]}]})", "onClick[0].handler: expected a handler of a script on 'A' (none has 'Pong')"},
        {R"({"objects": [{"id": "a", "name": "A"}, {"id": "a", "name": "B"}]})", "$.objects[1].id: expected an id used once"},
        {R"({"objects": [{"name": "A", "colliders": [{"type": "square"}]}]})", "$.objects[0].colliders[0].type: expected \"box\", \"circle\" or \"edge\""},
        {R"({"objects": [{"name": "A", "sprite": {"image": "x.svg", "tint": "red"}}]})", "$.objects[0].sprite.tint: expected a colour"},
        {R"({"objects": [{"name": "A", "audio": {"priority": 300}}]})", "$.objects[0].audio.priority: expected a priority from 0 to 256"},
        {R"({"objects": [{"name": "A", "scripts": [{"class": "Holder", "fields": {"other": "a"}}]}]})", "fields.other: expected a reference"},
        {R"([1, 2])", "$: expected an object"},
    };
    for (auto& c : cases) {
        TestWorld w;
        w.registry.add(ClassBuilder<Holder>("Holder").field("other", &Holder::other).field("count", &Holder::count).handler("Ping", &Holder::Ping).build());
        w.memory.files["scenes/bad.json"] = c.json;
        std::string error;
        EXPECT_FALSE(w.engine().loadSceneNow("bad", &error)) << c.json;
        EXPECT_NE(error.find("scenes/bad.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "message: " << error << "\nwanted: " << c.expected;
        EXPECT_TRUE(w.engine().allObjects().empty()) << "a failed load creates nothing";
    }
}

TEST(SceneFile, AFailedLoadKeepsTheCurrentScene) {
    TestWorld w;
    w.loadSceneText("good", R"({"objects": [{"name": "Keeper"}]})");
    w.memory.files["scenes/bad.json"] = "{";
    std::string error;
    EXPECT_FALSE(w.engine().loadSceneNow("bad", &error));
    EXPECT_EQ(w.engine().activeSceneName(), "good");
    EXPECT_NE(w.engine().find("Keeper"), nullptr);
    EXPECT_FALSE(w.engine().loadSceneNow("missing", &error));
    EXPECT_NE(error.find("no such scene"), std::string::npos);
}

TEST(SceneFile, ReferencesResolveForwardsAndToParts) {
    TestWorld w;
    w.registry.add(ClassBuilder<Holder>("Holder").field("other", &Holder::other).build());
    w.loadSceneText("s", R"({"objects": [
      {"name": "A", "scripts": [{"class": "Holder", "fields": {"other": {"ref": "b"}}}]},
      {"id": "b", "name": "B"}]})");
    EXPECT_EQ(w.obj("A").script<Holder>()->other.get(), &w.obj("B"));
}

}  // namespace
}  // namespace dk
