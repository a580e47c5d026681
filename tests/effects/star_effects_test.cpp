// SPDX-License-Identifier: GPL-3.0-or-later
// Star effects: the reveal timeline, the reset key and replacing effects through vfxController.
#include <gtest/gtest.h>

#include "effects/star_fx_controller.h"
#include "effects/vfx_controller.h"
#include "levels/fun_test_support.h"

namespace dk {
namespace {

// Checks star effects alone and as created by a controller. An effect reveals its stars one delay
// apart and ends one delay after the last; the tests step frame by frame and note when each star
// turns active. The controller tests begin with tagged effects already in the scene, change level,
// picture or background, and check that the old effects are gone and which new ones came from the
// templates. The newest effect is also reachable through a static accessor, which must follow
// creation and destruction. The same JSON builder serves both uses, as a scene object or as a
// template.
std::string starTemplate(const std::string& id, int stars, float delay) {
    std::string children, refs;
    for (int i = 0; i < stars; ++i) {
        children += std::string(i ? "," : "") + R"({"id": ")" + id + "s" + std::to_string(i) + R"(", "name": "Star)" + std::to_string(i) +
                    R"(", "active": false})";
        refs += std::string(i ? "," : "") + R"({"ref": ")" + id + "s" + std::to_string(i) + R"("})";
    }
    return R"({"id": ")" + id + R"(", "name": "StarFx_)" + id + R"(", "tag": "Effects", "children": [)" + children +
           R"(], "scripts": [{"class": "starFxController", "fields": {"starFX": [)" + refs + R"(], "ea": 3, "delay": )" +
           std::to_string(delay) + "}}]}";
}

// Left open on purpose: sceneWithEffect adds the effect and closes the array and the object.
const char* kOneEffect = R"({"objects": [)";

std::string sceneWithEffect(int stars, float delay, int ea) {
    std::string t = starTemplate("fx", stars, delay);
    // Swaps the count inside the finished text. The 7 is the length of the searched piece, so the
    // spelling and the value in starTemplate must stay as they are; if the piece were not found,
    // replace would throw.
    t.replace(t.find(R"("ea": 3)"), 7, "\"ea\": " + std::to_string(ea));
    return std::string(kOneEffect) + t + "]}";
}

// Frame (counted from the reset's frame) at which each star appeared, and the end's frame.
struct Timeline {
    // Has one entry for each star that appeared, so its size is also the number of stars revealed.
    std::vector<int> reveals;
    // Stays -1 when the end was not reached within the frames that were run.
    int end = -1;
};

Timeline run(FunWorld& w, starFxController& fx, int frames) {
    Timeline t;
    size_t shown = 0;
    for (int f = 0; f < frames; ++f) {
        w.step();
        size_t now = 0;
        for (auto& s : fx.starFX) now += s->activeSelf();
        // A loop rather than an if, so stars that appear in the same frame get an entry each.
        // Counting starts from zero, so stars already active at the start would be logged at frame
        // 0.
        while (shown < now) {
            t.reveals.push_back(f);
            ++shown;
        }
        if (fx.isEnd && t.end < 0) t.end = f;
    }
    return t;
}

TEST(StarEffect, RevealsAtOneTwoThreeDelaysAndEndsAtFour) {
    FunWorld w;
    w.loadSceneText("s", sceneWithEffect(3, 0.5f, 3));
    starFxController& fx = *w.obj("StarFx_fx").script<starFxController>();
    Timeline t = run(w, fx, 200);
    // The first frame resets and runs a step, so the k-th reveal is due k * 30 frames on; a
    // float sum of frame times may land one frame late.
    ASSERT_EQ(t.reveals.size(), 3u);
    // Half a second is 30 frames and frames are numbered from 0, so the reveals are expected at
    // 29, 59 and 89 and the end, a fourth delay later, at 119.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(t.reveals[static_cast<size_t>(k)], 30 * (k + 1) - 1, 1) << k;
    EXPECT_NEAR(t.end, 119, 1);
    for (auto& s : fx.starFX) EXPECT_TRUE(s->activeSelf());  // the stars stay after the end
    EXPECT_EQ(fx.currentEa, 0);
}

TEST(StarEffect, NoStarsToRevealEndsAfterOneDelay) {
    FunWorld w;
    w.loadSceneText("s", sceneWithEffect(3, 0.25f, 0));
    starFxController& fx = *w.obj("StarFx_fx").script<starFxController>();
    Timeline t = run(w, fx, 60);
    EXPECT_TRUE(t.reveals.empty());
    // With nothing to reveal only the closing delay remains: 0.25 s is 15 frames, the last of them
    // numbered 14.
    EXPECT_NEAR(t.end, 14, 1);
}

TEST(StarEffect, DownArrowStartsItAgainFromNoStars) {
    FunWorld w;
    w.loadSceneText("s", sceneWithEffect(4, 0.25f, 4));
    starFxController& fx = *w.obj("StarFx_fx").script<starFxController>();
    // Four stars and the closing delay take five times 15 frames, 75 in all, so 90 is enough to
    // reach the end before the reset.
    run(w, fx, 90);
    ASSERT_TRUE(fx.isEnd);
    w.pressKey(274);
    EXPECT_FALSE(fx.isEnd);
    // Exactly the first three go; a fourth star is left as it is.
    EXPECT_EQ(
        (std::vector<bool>{fx.starFX[0]->activeSelf(), fx.starFX[1]->activeSelf(), fx.starFX[2]->activeSelf(), fx.starFX[3]->activeSelf()}),
        (std::vector<bool>{false, false, false, true}));
    w.pressKey(273);  // another arrow does nothing
    EXPECT_FALSE(fx.starFX[0]->activeSelf());
}

TEST(StarEffect, MoreStarsAskedForThanItHasStillEnds) {
    FunWorld w;
    w.loadSceneText("s", sceneWithEffect(3, 0.1f, 5));
    starFxController& fx = *w.obj("StarFx_fx").script<starFxController>();
    // Even if each of the five stars asked for takes its delay, six delays of 6 frames make 36,
    // within the 60 run. The effect must not index its three stars by the requested count alone.
    run(w, fx, 60);
    EXPECT_TRUE(fx.isEnd);
}

// ---------------------------------------------------------------- vfxController
std::string vfxScene() {
    // OldEffect and OldChild both carry the tag although one is inside the other, so clearing has
    // to cope with a child that goes with its parent. Only two star lists are filled, and the
    // first background has a name of its own so that creating it by mistake would be noticed.
    return R"({"objects": [
      {"name": "OldEffect", "tag": "Effects", "children": [{"name": "OldChild", "tag": "Effects"}]},
      {"name": "Controls", "scripts": [{"class": "vfxController", "fields": {
         "starFx01Templates": [{"template": "a"}, {"template": "b"}],
         "starFx02Templates": [{"template": "b"}],
         "bgFxTemplates": [{"template": "bg0"}, {"template": "bg1"}]}}]}
    ], "templates": [)" +
           starTemplate("a", 3, 0.2f) + "," + starTemplate("b", 3, 0.2f) +
           R"(, {"id": "bg0", "name": "NeverUsed", "tag": "Effects"}, {"id": "bg1", "name": "Rays", "tag": "Effects", "position": [0, 1, 0]}]})";
}

TEST(StarPlay, ReplacesEveryEffectAndCountsForTheNewOne) {
    FunWorld w;
    w.loadSceneText("s", vfxScene());
    w.step();
    vfxController& vfx = *w.obj("Controls").script<vfxController>();
    vfx.ChangedLevel(2);
    EXPECT_EQ(w.engine().find("OldEffect"), nullptr);
    EXPECT_EQ(w.engine().find("OldChild"), nullptr);
    // Both tagged objects were collected, the nested one as well as its parent.
    EXPECT_EQ(vfx.DesStarFxObjs.size(), 2u);
    EXPECT_EQ(w.engine().find("NeverUsed"), nullptr);  // background 0 means none
    SceneObject& fx = w.obj("StarFx_a");
    // The level's number replaces the 3 written in the template.
    EXPECT_EQ(fx.script<starFxController>()->ea, 2);
    EXPECT_EQ(starFxController::myStarFxController(), fx.script<starFxController>());
    Timeline t = run(w, *fx.script<starFxController>(), 60);
    // Stars are 12 frames apart, so a third would have appeared by about frame 36; 60 frames prove
    // that it never comes.
    EXPECT_EQ(t.reveals.size(), 2u);

    // Setting the field creates nothing yet. The background change on the next line plays again
    // and picks up this index, so both the star effect and the background are renewed.
    vfx.currentStarFx = 1;
    vfx.ChangedBgFx(1);
    EXPECT_EQ(w.engine().find("StarFx_a"), nullptr);
    EXPECT_NE(w.engine().find("StarFx_b"), nullptr);
    ASSERT_NE(w.engine().find("Rays"), nullptr);
    EXPECT_FLOAT_EQ(w.obj("Rays").worldPosition().y, 1);  // at the template's own place
    // The count from the earlier level change carries over to the next effect.
    EXPECT_EQ(w.obj("StarFx_b").script<starFxController>()->ea, 2);
}

TEST(StarPlay, AStarPictureOutOfRangeOnlyClearsAndAddsTheBackground) {
    // One value lies above the lists and one below zero, so both ends of the range check are
    // covered.
    for (int image : {5, -1}) {
        FunWorld w;
        w.loadSceneText("s", vfxScene());
        w.step();
        vfxController& vfx = *w.obj("Controls").script<vfxController>();
        vfx.currentBgFx = 1;
        vfx.ChangedStarImage(image);
        EXPECT_EQ(w.engine().find("OldEffect"), nullptr);
        EXPECT_NE(w.engine().find("Rays"), nullptr);
        // Rays is the only tagged object left: the old effects were cleared although no star
        // effect took their place.
        EXPECT_TRUE(w.engine().findAllWithTag("Effects").size() == 1);
    }
}

TEST(StarPlay, AnIndexWithNoTemplateCreatesNothing) {
    FunWorld w;
    w.loadSceneText("s", vfxScene());
    w.step();
    vfxController& vfx = *w.obj("Controls").script<vfxController>();
    // The capture must be closed by GetCapturedStderr below. It spans both plays, so the check
    // proves that something was reported, not that each play reported it.
    testing::internal::CaptureStderr();
    vfx.currentStarImage = 2;  // an empty list
    vfx.PlayStarFX();
    vfx.currentStarImage = 0;
    // The first list has two templates, so 9 lies past its end, whereas the play before it met a
    // list with none.
    vfx.ChangedStarFX(9);
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    // The old effects are gone as well, so clearing happens even when nothing can be created.
    EXPECT_TRUE(w.engine().findAllWithTag("Effects").empty());
}

TEST(StarPlay, TheNewestEffectIsForgottenWhenItGoes) {
    FunWorld w;
    w.loadSceneText("s", vfxScene());
    w.step();
    w.obj("Controls").script<vfxController>()->ChangedLevel(3);
    ASSERT_NE(starFxController::myStarFxController(), nullptr);
    // The accessor is static and outlives the object, so destruction has to reset it or it would
    // keep pointing at a dead script.
    w.engine().destroy(w.obj("StarFx_a"));
    EXPECT_EQ(starFxController::myStarFxController(), nullptr);
    w.load("s");
    w.step();
    // Loading the scene again creates no star effect by itself, so the accessor must still be null
    // after a frame.
    EXPECT_EQ(starFxController::myStarFxController(), nullptr);
}

}  // namespace
}  // namespace dk
