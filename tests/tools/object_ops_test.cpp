// SPDX-License-Identifier: GPL-3.0-or-later
// The stations' small object operations: a missing object is skipped and named in a failed
// engine check; a missing part is skipped quietly; a present one is changed.
#include <gtest/gtest.h>

#include <functional>

#include "platform/check.h"
#include "platform/testing/test_world.h"
#include "tools/object_ops.h"

namespace dk {
namespace {

struct Op {
    const char* name;
    std::function<void(SceneObject*)> run;
};

const Op kOps[] = {
    {"tintAlpha", [](SceneObject* o) { ops::tintAlpha(o, 0.5f); }},
    {"setRenderer", [](SceneObject* o) { ops::setRenderer(o, false); }},
    {"setBoxCollider", [](SceneObject* o) { ops::setBoxCollider(o, false); }},
    {"setEdgeCollider", [](SceneObject* o) { ops::setEdgeCollider(o, false); }},
    {"setActive", [](SceneObject* o) { ops::setActive(o, false); }},
    {"setSpriteAnimation", [](SceneObject* o) { ops::setSpriteAnimation(o, false); }},
    {"setAnimator", [](SceneObject* o) { ops::setAnimator(o, false); }},
    {"childOf", [](SceneObject* o) { (void)ops::childOf(o, 0); }},
    {"audioOf", [](SceneObject* o) { (void)ops::audioOf(o); }},
    {"playParticles", [](SceneObject* o) { ops::playParticles(o); }},
    {"stopParticles", [](SceneObject* o) { ops::stopParticles(o); }},
};

TEST(ObjectOps, AMissingObjectFailsACheckNamingTheOperationAMissingPartDoesNot) {
    TestWorld w;
    w.loadSceneText("o", R"({"objects": [{"name": "Bare"}]})");
    setCheckQuiet(true);
    for (const Op& op : kOps) {
        int before = checkFailures();
        op.run(nullptr);
        EXPECT_EQ(checkFailures(), before + 1) << op.name;
        EXPECT_EQ(lastCheckFailure(), std::string("ops::") + op.name + " on a missing object");
        before = checkFailures();
        op.run(&w.any("Bare"));  // no sprite, collider, animator or particles: nothing to do
        EXPECT_EQ(checkFailures(), before) << op.name;
    }
    setCheckQuiet(false);
    EXPECT_FALSE(w.any("Bare").activeSelf());  // setActive acted on the object it was given
}

TEST(ObjectOps, PresentPartsAreChanged) {
    TestWorld w;
    w.loadSceneText("o", R"({"objects": [{"name": "Full", "sprite": {"image": "x.svg"},
        "colliders": [{"type": "box"}]}]})");
    SceneObject& o = w.obj("Full");
    ops::tintAlpha(&o, 0.25f);
    ops::setRenderer(&o, false);
    ops::setBoxCollider(&o, false);
    EXPECT_EQ(o.sprite()->tint.a, 0.25f);
    EXPECT_FALSE(o.sprite()->enabled);
    EXPECT_FALSE(o.boxCollider()->enabled);
}

}  // namespace
}  // namespace dk
