// SPDX-License-Identifier: GPL-3.0-or-later
// The celebration at the end of a drink: its cue (a watched object showing, its own object
// showing, or a call), the burst after its delay (confetti and the star effect), the cheer
// after that, all once; and every finish of the game's scenes wired to one.
#include <gtest/gtest.h>

#include <algorithm>

#include "effects/celebration.h"
#include "effects/star_fx_controller.h"
#include "effects/vfx_controller.h"
#include "juice/decoration.h"
#include "levels/fun_test_support.h"

namespace dk {
namespace {

// Runs a celebration first in a small built scene and then in the game's own scenes. In the small
// one a cue starts a timer: confetti and a star effect come after 0.5 s, and the cheer 0.25 s
// later. The tests look on both sides of those moments, finding stars by their tag, confetti by
// its live particles and the cheer in the world's event trace. The game's scenes are only loaded
// and checked for wiring, with no frames run after loading. Text passed as extra fields lands
// after an existing field, so it has to begin with a comma.
std::string celebrationScene(const std::string& fields, bool partyActive) {
    return std::string(R"({"objects": [
      {"id": "cue", "name": "Cue", "active": false, "children": [{"id": "inner", "name": "Inner"}]},
      {"id": "party", "name": "Party", "active": )") +
           (partyActive ? "true" : "false") + R"(, "children": [
         {"id": "confetti", "name": "Confetti",
          "particles": {"rate": 0, "burst": 10, "duration": 0.1, "life": 2, "playing": false}}],
       "scripts": [{"class": "Celebration", "fields": {"Delay": 0.5, "Confetti": [{"ref": "confetti"}], "CheerDelay": 0.25)" +
           fields + R"(}},
                   {"class": "vfxController", "fields": {"starFx01Templates": [{"template": "stars"}]}}]}],
     "templates": [{"id": "stars", "name": "Stars", "tag": "Effects", "children": [
         {"id": "s0", "name": "Star0", "active": false}, {"id": "s1", "name": "Star1", "active": false},
         {"id": "s2", "name": "Star2", "active": false}],
       "scripts": [{"class": "starFxController", "fields": {"starFX": [{"ref": "s0"}, {"ref": "s1"}, {"ref": "s2"}],
                                                             "ea": 3, "delay": 0.1}}]}]})";
}

SceneObject& named(TestWorld& w, const std::string& name) {
    // The search must reach inactive objects too, since Cue and Party are looked up while still
    // switched off. Destroyed ones are skipped, and a missing name throws, so callers get a usable
    // reference.
    for (SceneObject* o : w.engine().allObjects())
        if (o->name() == name && !o->destroyed()) return *o;
    throw std::runtime_error("no object " + name);
}

// Matches the whole event text, so other sounds in the trace do not count.
int cheers(const TestWorld& w) { return static_cast<int>(std::count(w.trace.events.begin(), w.trace.events.end(), "sound cheer")); }

TEST(Celebration, ItsCueStartsItOnceAndTheCheerFollowsTheBurst) {
    struct Case {
        const char* what;
        const char* fields;
        bool partyActive;
        // A plain function pointer is enough because the cues capture nothing; they get the world
        // as an argument and look up their objects when called.
        void (*cue)(TestWorld&);
    };
    const Case cases[] = {
        {"a watched object shows", R"(, "Watch": [{"ref": "cue"}])", true, [](TestWorld& w) { named(w, "Cue").setActive(true); }},
        {"a watched object shows with its parent", R"(, "Watch": [{"ref": "inner"}])", true,
         [](TestWorld& w) { named(w, "Cue").setActive(true); }},
        {"with nothing to watch, its own object shows", "", false, [](TestWorld& w) { named(w, "Party").setActive(true); }},
        {"it is called", R"(, "Watch": [{"ref": "cue"}])", true,
         [](TestWorld& w) { w.engine().sendToScripts(named(w, "Party"), "Celebrate"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FunWorld w;
        w.loadSceneText("party", celebrationScene(c.fields, c.partyActive));
        ParticleEmitter& confetti = *named(w, "Confetti").particles();
        // One second is longer than both delays together (0.75 s), so a celebration that started
        // on loading would already show.
        w.seconds(1);
        EXPECT_TRUE(w.engine().findAllWithTag("Effects").empty()) << "nothing before the cue";
        EXPECT_FALSE(confetti.playing);
        c.cue(w);
        // One frame lets the cue be noticed before the timing starts. The checks then fall at
        // about 0.42 s (before the burst), 0.62 s (after it, before the cheer) and 0.87 s (after
        // the cheer).
        w.step();
        w.seconds(0.4);
        EXPECT_TRUE(w.engine().findAllWithTag("Effects").empty()) << "the burst waits for its delay";
        EXPECT_TRUE(confetti.particles.empty());
        w.seconds(0.2);
        // The burst's particles live 2 s, so they are still in the list when this check comes
        // about 0.1 s after it.
        EXPECT_FALSE(confetti.particles.empty()) << "the confetti flies";
        std::vector<SceneObject*> stars = w.engine().findAllWithTag("Effects");
        // Asserted rather than expected, because the next line indexes the list.
        ASSERT_EQ(stars.size(), 1u);
        EXPECT_EQ(stars[0]->script<starFxController>()->ea, 3);
        EXPECT_EQ(cheers(w), 0);
        w.seconds(0.25);
        EXPECT_EQ(cheers(w), 1) << "the cheer comes its own delay after the burst";
        // The id is kept to tell this effect from a replacement: a second burst that cleared the
        // old stars and made new ones would still leave a count of one.
        ObjectId starEffect = stars[0]->id();

        // A second cue changes nothing: no second burst, no second cheer.
        named(w, "Cue").setActive(false);
        // Cue was switched off just before so that showing it is a real change again. Where Party
        // is its own cue it is already active, and the direct call on the next line is what tries
        // to restart it.
        c.cue(w);
        w.engine().sendToScripts(named(w, "Party"), "Celebrate");
        w.seconds(2);
        EXPECT_EQ(cheers(w), 1);
        stars = w.engine().findAllWithTag("Effects");
        ASSERT_EQ(stars.size(), 1u);
        EXPECT_EQ(stars[0]->id(), starEffect);
        // The stars start inactive and appear 0.1 s apart, so after 2 s more the three of them
        // must be showing.
        for (SceneObject* s : stars[0]->children()) EXPECT_TRUE(s->activeSelf()) << s->name() << " revealed";
    }
}

TEST(Celebration, WithoutStarsOrCheerItOnlyThrowsConfetti) {
    FunWorld w;
    w.loadSceneText("party", celebrationScene(R"(, "Stars": 0, "Cheer": "")", false));
    named(w, "Party").setActive(true);
    w.seconds(2);
    EXPECT_TRUE(w.engine().findAllWithTag("Effects").empty());
    // Matches by prefix, so a sound of any name fails the test, not just the cheer.
    EXPECT_EQ(std::count_if(w.trace.events.begin(), w.trace.events.end(), [](const std::string& e) { return e.rfind("sound ", 0) == 0; }),
              0);
    // The emitter runs for only 0.1 s and may have stopped by now, but particles thrown at about
    // 0.5 s with a life of 2 s are still there. Either sign proves the burst.
    EXPECT_TRUE(named(w, "Confetti").particles()->playing || !named(w, "Confetti").particles()->particles.empty());
}

// Every finish in the game's scenes: the objects that show at the end of each drink and of the
// fruit board are the cue of a celebration whose stars and confetti are all there.
TEST(Celebration, EveryFinishOfTheGameHasOne) {
    struct Case {
        const char* scene;
        std::vector<std::string> cues;  // "" = shown by the juice's finish button
    };
    const Case cases[] = {
        {"03MakeMilkShake", {"GlassOrange", "GlassStrawberry", "GlassPineapple"}},
        {"06FruitBoard", {"ApplePieces", "OrangePieces", "WatermelonPieces"}},
        {"04MakeJuice", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        FunWorld w(DK_SOURCE_DIR "/assets");
        w.load(c.scene);
        Celebration* party = named(w, "Celebration").script<Celebration>();
        ASSERT_NE(party, nullptr);
        std::vector<std::string> watched;
        // A reference that does not resolve is listed as "(none)", so a broken link shows up as a
        // readable mismatch instead of being followed.
        for (const ObjRef& r : party->Watch) watched.push_back(r ? r->name() : "(none)");
        EXPECT_EQ(watched, c.cues);
        if (c.cues.empty()) {
            Decoration* deco = named(w, "GlassDecoration").script<Decoration>();
            ASSERT_NE(deco, nullptr);
            EXPECT_EQ(deco->Celebration.get(), &party->object()) << "the finish button shows it";
            // With nothing to watch, showing its own object is the cue, so the object must be off
            // in the scene or the party would start on loading.
            EXPECT_FALSE(party->object().activeSelf());
        }
        EXPECT_GE(party->Confetti.size(), 4u);
        for (const ParticleRef& p : party->Confetti) {
            // The reference must resolve before the next line reads through it, so a broken one
            // ends the test here.
            ASSERT_TRUE(p);
            EXPECT_FALSE(p->playing) << p.object()->name() << " waits for the burst";
        }
        // The star controller is looked up on the celebration's own object, so the two scripts
        // have to stay together.
        vfxController* stars = party->object().script<vfxController>();
        ASSERT_NE(stars, nullptr);
        ASSERT_EQ(stars->starFx01Templates.size(), 1u);
        EXPECT_TRUE(stars->starFx01Templates[0]);
        EXPECT_EQ(party->Stars, 3);
        EXPECT_EQ(party->Cheer, "cheer");
    }
}

}  // namespace
}  // namespace dk
