// SPDX-License-Identifier: GPL-3.0-or-later
// The order in which a frame advances the objects' animators, sounds and particles: the order of
// a walk of the scene, whatever was made, moved, switched off or destroyed before or during it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>

#include "platform/testing/test_world.h"

namespace dk {
namespace {

// Each frame its animator passes an event at its clip's start; the handler notes the object and
// starts the clip again, so every ticking object speaks once a frame, in the order it is ticked.
struct Beat : Script {
    static inline std::vector<std::string> log;
    /// Run once when the named object speaks: what a handler does in the middle of the walk.
    static inline std::map<std::string, std::function<void()>> actions;
    void Beat_() {
        log.push_back(object().name());
        object().animator()->play("beat");
        if (auto it = actions.find(object().name()); it != actions.end()) {
            auto act = std::move(it->second);
            actions.erase(it);
            act();
        }
    }
};
}  // namespace
}  // namespace dk
DK_SCRIPT_NAME(dk::Beat);

namespace dk {
namespace {

class TickOrder : public ::testing::Test {
protected:
    void SetUp() override {
        Beat::log.clear();
        Beat::actions.clear();
        world.registry.add(ClassBuilder<Beat>("Beat").handler("Beat", &Beat::Beat_).build());
        world.engine();
    }
    void TearDown() override { Beat::actions.clear(); }

    SceneObject& make(const std::string& name, SceneObject* parent, bool beats) {
        SceneObject& o = world.engine().createObject(name, parent);
        if (beats) beat(o);
        return o;
    }
    void beat(SceneObject& o) {
        world.engine().addScript<Beat>(o);
        Animator& a = o.addAnimator();
        AnimClip clip;
        clip.name = "beat";
        clip.length = 10;
        clip.events.push_back({0, "Beat", {}});
        a.clips.push_back(clip);
        a.play("beat");
    }
    /// The objects a walk of the scene meets that should speak this frame.
    std::vector<std::string> walkOrder() {
        std::vector<std::string> out;
        for (SceneObject* o : world.engine().allObjects())
            if (o->animator() && o->activeInWorld()) out.push_back(o->name());
        return out;
    }
    std::vector<std::string> frame() {
        Beat::log.clear();
        world.step();
        return Beat::log;
    }
    TestWorld world;
};

using Names = std::vector<std::string>;

// Made, moved, switched and destroyed between frames, at random: every frame follows the walk.
TEST_F(TickOrder, FollowsTheSceneWalkThroughRandomChangesBetweenFrames) {
    std::mt19937 rng(1234);
    std::vector<ObjectId> pool;
    auto pick = [&]() -> SceneObject* {
        for (int tries = 0; tries < 8 && !pool.empty(); ++tries)
            if (SceneObject* o = world.engine().get(pool[rng() % pool.size()])) return o;
        return nullptr;
    };
    int made = 0;
    for (int f = 0; f < 400; ++f) {
        for (int ops = static_cast<int>(rng() % 4); ops > 0; --ops) {
            SceneObject* a = pick();
            SceneObject* b = pick();
            switch (rng() % 6) {
                case 0:
                case 1: {
                    SceneObject* parent = rng() % 3 ? a : nullptr;
                    pool.push_back(make("O" + std::to_string(made++), parent, rng() % 2).id());
                    break;
                }
                case 2:
                    if (a) a->setParent(rng() % 4 ? b : nullptr);
                    break;
                case 3:
                    if (a && rng() % 3 == 0) world.engine().destroy(*a);
                    break;
                case 4:
                    if (a && !a->animator()) beat(*a);
                    break;
                case 5:
                    if (a) a->setActive(!a->activeSelf());
                    break;
            }
        }
        Names expected = walkOrder();
        ASSERT_EQ(frame(), expected) << "frame " << f;
    }
    EXPECT_GT(made, 200);
}

// Roots A, B (children B1 and a quiet B2), C; one handler changes the scene as its object speaks.
TEST_F(TickOrder, ChangesDuringTheWalkTakeEffectWhereTheWalkMeetsThem) {
    Engine& e = world.engine();
    auto at = [&](const char* name) -> SceneObject& { return world.any(name); };
    struct Case {
        const char* what;
        const char* speaker;
        std::function<void()> act;
        Names thisFrame, nextFrame;
    };
    const Names all{"A", "B", "B1", "C"};
    const Case cases[] = {
        {"an object ahead is destroyed", "A", [&] { e.destroy(at("C")); }, {"A", "B", "B1"}, {"A", "B", "B1"}},
        {"an object behind is destroyed", "B", [&] { e.destroy(at("A")); }, all, {"B", "B1", "C"}},
        {"the speaker destroys itself", "B1", [&] { e.destroy(at("B1")); }, all, {"A", "B", "C"}},
        {"the speaker's parent goes with its child", "B", [&] { e.destroy(at("B")); }, {"A", "B", "C"}, {"A", "C"}},
        {"an object ahead starts ticking", "A", [&] { beat(at("B2")); }, {"A", "B", "B1", "B2", "C"}, {"A", "B", "B1", "B2", "C"}},
        {"an object behind starts ticking", "C", [&] { beat(at("B2")); }, all, {"A", "B", "B1", "B2", "C"}},
        {"a new object waits for the next frame", "A", [&] { make("D", &at("B"), true); }, all, {"A", "B", "B1", "D", "C"}},
        {"a move shows from the next frame", "A", [&] { at("B").setParent(&at("C")); }, all, {"A", "C", "B", "B1"}},
        {"a move then a new ticker ahead",
         "A",
         [&] {
             at("A").setParent(&at("C"));
             beat(at("B2"));
         },
         {"A", "B", "B1", "B2", "C"},
         {"B", "B1", "B2", "C", "A"}},
        {"an object ahead is switched off", "A", [&] { at("B").setActive(false); }, {"A", "C"}, {"A", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.loadSceneText("empty", R"({"objects": []})");
        make("A", nullptr, true);
        SceneObject& b = make("B", nullptr, true);
        make("B1", &b, true);
        make("B2", &b, false);
        make("C", nullptr, true);
        EXPECT_EQ(frame(), all);
        Beat::actions[c.speaker] = c.act;
        EXPECT_EQ(frame(), c.thisFrame);
        EXPECT_EQ(frame(), c.nextFrame);
        EXPECT_EQ(walkOrder(), c.nextFrame);
    }
}

}  // namespace
}  // namespace dk
