// SPDX-License-Identifier: GPL-3.0-or-later
// Objects: transforms through the parent chain, hierarchy, active flags, creation and removal.
#include <gtest/gtest.h>

#include "platform/check.h"
#include "platform/testing/test_world.h"

namespace dk {
namespace {

// Loads one small scene before every SceneGraph test and checks what the engine reports after
// objects are moved, renamed, switched off, copied or removed. Counter records how often awake and
// start ran; its counts are static and outlive each world, so SetUp clears them. Tests call step
// or seconds to move time on, which is how they tell work done at once from work left to the next
// frame. The ObjectParts tests build their own world and cover the parts an object carries.
struct Counter : Script {
    static inline int awakes = 0;
    static inline int starts = 0;
    void awake() override { ++awakes; }
    void start() override { ++starts; }
};
}  // namespace
}  // namespace dk
DK_SCRIPT_NAME(dk::Counter);

namespace dk {
namespace {

class SceneGraph : public ::testing::Test {
protected:
    // Counter is registered before the scene is loaded, because the template names it. Loading the
    // template runs no awake: a test that makes one copy expects a count of exactly 1.
    void SetUp() override {
        Counter::awakes = Counter::starts = 0;
        world.registry.add(ClassBuilder<Counter>("Counter").build());
        // Two objects share the name "Kid" so that look-ups by name can be tested for which one
        // they give; one child is inactive and one root object is kept across loads.
        world.loadSceneText("g", R"({"objects": [
          {"name": "Root", "position": [2, 1], "rotation": 90, "scale": 2, "children": [
            {"name": "Kid", "position": [1, 0]},
            {"name": "Hidden", "active": false},
            {"name": "Kid"}]},
          {"name": "Kept", "keep": true, "tag": "Effects"}],
         "templates": [{"id": "tpl", "name": "Copy", "tag": "Effects", "scripts": [{"class": "Counter"}],
                        "children": [{"name": "Inner"}]}]})");
    }
    TestWorld world;
};

TEST_F(SceneGraph, WorldTransformFollowsTheParentChain) {
    SceneObject& kid = world.obj("Kid");
    // Parent at (2, 1), turned 90 degrees, scale 2: local (1, 0) lands at (2, 3).
    EXPECT_NEAR(kid.worldPosition().x, 2, 1e-5f);
    EXPECT_NEAR(kid.worldPosition().y, 3, 1e-5f);
    EXPECT_EQ(kid.worldRotation(), 90);
    // Undoes the parent's steps in reverse: (0, 0) less (2, 1) is (-2, -1), turned back 90 degrees
    // is (-1, 2), and divided by scale 2 is (-0.5, 1).
    kid.setWorldPosition({0, 0, 0});
    EXPECT_NEAR(kid.localPosition().x, -0.5f, 1e-5f);
    EXPECT_NEAR(kid.localPosition().y, 1, 1e-5f);
}

TEST_F(SceneGraph, DetachKeepsTheWorldPosition) {
    SceneObject& kid = world.obj("Kid");
    Vec3 before = kid.worldPosition();
    kid.detach();
    EXPECT_EQ(kid.parent(), nullptr);
    EXPECT_NEAR(kid.worldPosition().x, before.x, 1e-5f);
    EXPECT_NEAR(kid.worldPosition().y, before.y, 1e-5f);
    EXPECT_EQ(kid.worldRotation(), 90);
    // With no parent left, the object takes over the scale of 2 that Root had supplied, as it
    // takes over the rotation of 90.
    EXPECT_EQ(kid.localScale().x, 2);
}

TEST_F(SceneGraph, ChildByIndexIgnoresTheActiveFlagButLookUpsDoNot) {
    SceneObject& root = world.obj("Root");
    ASSERT_EQ(root.children().size(), 3u);
    EXPECT_EQ(root.child(1)->name(), "Hidden");
    EXPECT_EQ(root.child(7), nullptr);
    EXPECT_EQ(world.engine().find("Hidden"), nullptr);
    root.child(1)->setActive(true);
    EXPECT_EQ(world.engine().find("Hidden"), root.child(1));
    // Switching the parent off leaves the child's own flag set; its effective state changes, and
    // look-ups by name follow that state.
    root.setActive(false);
    EXPECT_FALSE(root.child(1)->activeInWorld());
    EXPECT_TRUE(root.child(1)->activeSelf());
    EXPECT_EQ(world.engine().find("Hidden"), nullptr);
    EXPECT_EQ(world.engine().find("Kid"), nullptr);
}

TEST_F(SceneGraph, RenameKeepsTheNameIndexInStep) {
    SceneObject& kid = world.obj("Kid");
    kid.setName("Renamed");
    EXPECT_EQ(world.engine().find("Renamed"), &kid);
    EXPECT_NE(world.engine().find("Kid"), &kid);  // the second "Kid" is found now
    EXPECT_NE(world.engine().find("Kid"), nullptr);
}

TEST_F(SceneGraph, TemplateCopyRunsItsCreationStepAtOnceAndStartsOnItsFirstFrame) {
    const SceneDef* def = world.engine().currentSceneDef();
    TemplateRef tpl{def->templates.at("tpl")};
    SceneObject* copy = world.engine().instantiate(tpl, Vec3{3, 4, 0}, 45);
    ASSERT_NE(copy, nullptr);
    // awake has run before instantiate returns, while start waits for the step below.
    EXPECT_EQ(Counter::awakes, 1);
    EXPECT_EQ(Counter::starts, 0);
    EXPECT_EQ(copy->worldPosition().x, 3);
    EXPECT_EQ(copy->worldRotation(), 45);
    EXPECT_EQ(copy->child(0)->name(), "Inner");
    world.step();
    EXPECT_EQ(Counter::starts, 1);
    // Counts Kept and the copy; the template itself carries the tag but is not an object in the
    // world.
    EXPECT_EQ(world.engine().findAllWithTag("Effects").size(), 2u);
}

TEST_F(SceneGraph, DestroyNowAndAfterADelay) {
    SceneObject& root = world.obj("Root");
    // An id is kept instead of a reference because the object is gone later, and get answers the
    // id of a removed object with null.
    ObjectId kid = world.obj("Kid").id();
    world.engine().destroyAfter(root, 0.5f);
    // 0.4 s is short of the 0.5 s delay; the further 0.2 s brings the total to 0.6 s and past it.
    world.seconds(0.4);
    EXPECT_NE(world.engine().get(kid), nullptr);
    world.seconds(0.2);
    EXPECT_EQ(world.engine().get(kid), nullptr);  // children go with their parent
    EXPECT_EQ(world.engine().find("Root"), nullptr);
}

TEST_F(SceneGraph, KeptObjectsSurviveASceneLoadAndOthersGo) {
    ObjectId kept = world.obj("Kept").id();
    ObjectId root = world.obj("Root").id();
    world.loadSceneText("h", R"({"objects": [{"name": "New"}]})");
    EXPECT_NE(world.engine().get(kept), nullptr);
    EXPECT_EQ(world.engine().get(root), nullptr);
    EXPECT_NE(world.engine().find("New"), nullptr);
}

TEST_F(SceneGraph, ScriptAddedAtRunTimeAwakesAtOnceAndStartsNextFrame) {
    world.step();
    Script* s = world.engine().addScript(world.obj("Kid"), "Counter");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Counter::awakes, 1);
    EXPECT_FALSE(s->started());
    world.step();
    EXPECT_EQ(Counter::starts, 1);
    // The unknown class is a failed check on purpose, so quiet mode is on around it and off again
    // after. The count is compared with its earlier value, since it need not start at 0.
    setCheckQuiet(true);
    int before = checkFailures();
    EXPECT_EQ(world.engine().addScript(world.obj("Kid"), "NoSuchClass"), nullptr);
    EXPECT_EQ(checkFailures(), before + 1);
    setCheckQuiet(false);
}

TEST_F(SceneGraph, SendToAnObjectWithoutTheHandlerIsCounted) {
    size_t before = world.engine().unansweredSends();
    EXPECT_EQ(world.engine().sendToScripts(world.obj("Kid"), "Nothing"), 0u);
    EXPECT_EQ(world.engine().unansweredSends(), before + 1);
}

}  // namespace
}  // namespace dk

namespace dk {
namespace {
TEST_F(SceneGraph, TypedAddScriptFindsTheClassByItsRegisteredName) {
    Counter* c = world.engine().addScript<Counter>(world.obj("Kid"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(world.obj("Kid").script<Counter>(), c);
}
}  // namespace
}  // namespace dk

namespace dk {
namespace {
TEST_F(SceneGraph, FileOrderHoldsAfterASceneReusesTheSlotsOfTheLastOne) {
    const char* scene = R"({"objects": [{"name": "First"}, {"name": "Second"}, {"name": "Third"}]})";
    world.loadSceneText("a", scene);
    world.step();
    world.loadSceneText("b", scene);  // takes over the slots the first copy freed
    std::vector<std::string> names;
    // Kept survives both loads and is left out, so that just the second scene's order is compared.
    for (auto* o : world.engine().allObjects())
        if (!o->keptAcrossLoads()) names.push_back(o->name());
    EXPECT_EQ(names, (std::vector<std::string>{"First", "Second", "Third"}));
}

// Every part the list names: absent on a new object, added once, the same through the typed
// and the named access, and copied from a template with its values.
template <class P> void expectPartRoundTrip(TestWorld& w, P* (SceneObject::*getter)(), P& (SceneObject::*adder)()) {
    SceneObject& o = w.engine().createObject("Bare");
    EXPECT_EQ(o.part<P>(), nullptr);
    P& added = o.addPart<P>();
    EXPECT_EQ(&added, (o.*getter)());
    EXPECT_EQ(&(o.*adder)(), &added);  // adding again returns the same part
    EXPECT_EQ(o.part<P>(), &added);
}

TEST(ObjectParts, TypedAndNamedAccessAgreeForEveryPart) {
    TestWorld w;
    w.loadSceneText("p", R"({"objects": []})");
// DK_OBJECT_PARTS applies this to its whole list, so a part added there is tested without a change
// here.
#define DK_ROUND_TRIP(Type, getter, adder) expectPartRoundTrip<Type>(w, &SceneObject::getter, &SceneObject::adder);
    DK_OBJECT_PARTS(DK_ROUND_TRIP)
#undef DK_ROUND_TRIP
}

TEST(ObjectParts, ACopiedTemplateCarriesItsPartsValuesButItsOwnSoundId) {
    TestWorld w;
    w.loadSceneText("c", R"({"objects": [], "templates": [{"id": "t", "name": "Copy",
        "sprite": {"image": "a.svg", "order": 7}, "audio": {"clip": "pop"}, "ui": {"size": [2, 3]}}]})");
    TemplateRef ref{w.engine().currentSceneDef()->templates.at("t")};
    SceneObject* a = w.engine().instantiate(ref);
    SceneObject* b = w.engine().instantiate(ref);
    ASSERT_TRUE(a && b);
    for (SceneObject* o : {a, b}) {
        ASSERT_NE(o->sprite(), nullptr);
        EXPECT_EQ(o->sprite()->sortOrder, 7);
        ASSERT_NE(o->audio(), nullptr);
        EXPECT_EQ(o->audio()->clip, "pop");
        ASSERT_NE(o->uiRect(), nullptr);
        EXPECT_EQ(o->uiRect()->size.y, 3);
        EXPECT_EQ(o->body(), nullptr);
    }
    // Both copies come from one template, so an id copied along with the clip would make these
    // equal.
    EXPECT_NE(a->audio()->id(), b->audio()->id());
    EXPECT_NE(a->audio()->id(), 0u);  // 0 is the engine's own effects voice
}
}  // namespace
}  // namespace dk
