// SPDX-License-Identifier: GPL-3.0-or-later
// The play-script language: parsing, every command on a small fixture scene, and the messages
// a failing line prints.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "app/play/monkey.h"
#include "app/play/name_resolver.h"
#include "app/play/play_script.h"
#include "app/play/play_session.h"
#include "game/register_scripts.h"
#include "platform/check.h"
#include "platform/testing/fakes.h"

namespace dk {
namespace {

// A script of the fixture scene with a handler for each thing a play can watch happen.
struct PlayProbe : Script {
    // Filled from the "fields" of the scene text. First points it at Hidden, while Second and
    // Broken leave it unset, so the handlers test it before use.
    ObjRef Target;
    // Turns key input into log lines, the one trace a play can check with "expect log". Code 65
    // stands for a key given by number instead of by name.
    void update() override {
        if (engine().input().backPressed()) engine().log("back");
        if (engine().input().keyWentDown(keys::Up)) engine().log("up");
        if (engine().input().keyWentDown(65)) engine().log("key 65");
    }
    // Leaves a mark in the scene and another in the store, so a single press serves both "expect
    // active" and "expect stored". A missing "shown" value also proves that no press happened.
    void Show() {
        if (Target) Target->setActive(true);
        engine().storeInt("shown", 1);
    }
    void Log() { engine().log("button up"); }
    // Switches off the sprite, not the object: Hidden stays active, so a play can still find it
    // and read its alpha and renderer afterwards.
    void Fade() {
        if (Target && Target->sprite()) {
            Target->sprite()->tint.a = 1.5f;  // fades may overshoot: the check reads it unclamped
            Target->sprite()->enabled = false;
        }
    }
    void GoSecond() { engine().loadScene("Second"); }
    void Quit() { engine().quit(); }
    // Reports a failure the way a broken engine check would, which lets the monkey's tests provoke
    // one at a known button.
    void Break() { reportCheckFailure(__FILE__, __LINE__, "the fixture's broken button"); }
    // Started by pressing Timer, so its second counts from the press. It carries an id across the
    // wait, not a pointer, and tests the lookup afterwards, so an object that is gone by then is
    // skipped.
    TimedSequence Later() {
        co_await wait(1.0f);
        if (SceneObject* o = engine().get(m_later)) o->setActive(true);
    }
    // Later and Greeting are switched off in the scene text, so they are picked out of
    // allObjects() by name. A scene without one of them leaves that id at its default, and the
    // lookups in start() and Later() must then find nothing.
    void awake() override {
        for (SceneObject* o : engine().allObjects()) {
            if (o->name() == "Later") m_later = o->id();
            if (o->name() == "Greeting") m_greeting = o->id();
        }
    }
    // What a scene shows from its first frame on: a player never sees it missing.
    void start() override {
        if (SceneObject* o = engine().get(m_greeting)) o->setActive(true);
    }
    ObjectId m_greeting;
    ObjectId m_later;
};

// Follows the pointer while pressed, like the game's draggable ingredients.
struct PlayDrag : Script {
    bool wantsPointer() const override { return true; }
    void onPointerDrag() override {
        // Puts the object's centre on the pointer and keeps its own z. The grab offset is not
        // kept: a Cup pressed at +0.3,-0.2 still ends exactly at the point the pointer moves to.
        Vec3 w = engine().camera().screenToWorld({engine().input().pointerScreen().x, engine().input().pointerScreen().y, 0});
        object().setWorldPosition({w.x, w.y, object().worldPosition().z});
    }
};

// A drop zone: logs what lands on it.
struct PlayBin : Script {
    // Logs when the contact begins, which can be while the object is still being dragged, before
    // the release.
    void onContactBegin(const Contact& c) override { engine().log("dropped " + c.other.name()); }
};

}  // namespace
}  // namespace dk
// Used at global scope with the full name, so both namespaces are closed before these lines and
// opened again after them.
DK_SCRIPT_NAME(dk::PlayProbe);
DK_SCRIPT_NAME(dk::PlayDrag);
DK_SCRIPT_NAME(dk::PlayBin);

namespace dk {
namespace {

// The scene most plays run in. References use an "id", while plays find objects by "name". Button
// covers x -4 to -2 and y -1 to 1, so a tap at +0.9,+0.9 from its centre still hits it. Panel has
// two children called A, and the second stands at (4, 4): that tells "the first of a name wins"
// apart from an index such as #3. Moving, adding or renaming objects changes the positions,
// indices and messages expected below.
const char* kFirst = R"({"scene": "First", "objects": [
  {"id": "probe", "name": "Probe", "scripts": [{"class": "PlayProbe", "fields": {"Target": {"ref": "hidden"}}}]},
  {"id": "hidden", "name": "Hidden", "active": false, "position": [1, 2, 3],
   "sprite": {"image": "shell/none.svg", "size": [1, 1]}},
  {"name": "Later", "active": false},
  {"name": "Greeting", "active": false},
  {"name": "Button", "position": [-3, 0], "colliders": [{"type": "box", "size": [2, 2], "trigger": true}],
   "scripts": [{"class": "SceneButton", "fields": {"targetObject": {"ref": "probe"}, "ActionDown": "Show", "ActionUp": "Log"}}]},
  {"name": "Timer", "position": [-6, 3], "colliders": [{"type": "box", "size": [1.5, 1.5], "trigger": true}],
   "scripts": [{"class": "SceneButton", "fields": {"targetObject": {"ref": "probe"}, "ActionDown": "Later"}}]},
  {"name": "Fader", "position": [6, -3], "colliders": [{"type": "box", "size": [1.5, 1.5], "trigger": true}],
   "scripts": [{"class": "SceneButton", "fields": {"targetObject": {"ref": "probe"}, "ActionUp": "Fade"}}]},
  {"name": "Ok", "position": [3, 3], "ui": {"size": [2, 1], "image": {"sprite": "shell/none.svg"},
   "button": {"onClick": [{"target": {"ref": "probe"}, "handler": "GoSecond"}]}}},
  {"name": "Panel", "children": [{"name": "A"}, {"name": "B", "active": false}, {"name": "Deep Name"},
                                 {"name": "A", "position": [4, 4]}]},
  {"name": "Cup", "position": [-5, -2, 0], "sprite": {"image": "shell/none.svg", "size": [1, 1]},
   "colliders": [{"type": "circle", "radius": 0.5}], "scripts": [{"class": "PlayDrag"}]},
  {"name": "Bin", "position": [4, -2, 0], "colliders": [{"type": "box", "size": [1.5, 1.5], "trigger": true}],
   "scripts": [{"class": "PlayBin"}]}
]})";

// QuitButton spans x -7 to -1 and y -4 to 4, so random taps hit it often. There is no Cup here,
// which "expect absent Cup" relies on, and Greeting is off until the probe's start() runs.
const char* kSecond = R"({"scene": "Second", "objects": [{"name": "Welcome"}, {"name": "Greeting", "active": false},
  {"id": "probe", "name": "Probe", "scripts": [{"class": "PlayProbe"}]},
  {"name": "QuitButton", "position": [-4, 0], "colliders": [{"type": "box", "size": [6, 8], "trigger": true}],
   "scripts": [{"class": "SceneButton", "fields": {"targetObject": {"ref": "probe"}, "ActionUp": "Quit"}}]}
]})";

// Nothing to press and nothing happening: the monkey should give up on it and go back.
const char* kQuiet = R"({"scene": "Quiet", "objects": [{"name": "Still"}]})";

// One button of 17 by 10 at the centre, so that a short monkey run is bound to press it.
const char* kBroken = R"({"scene": "Broken", "objects": [
  {"id": "probe", "name": "Probe", "scripts": [{"class": "PlayProbe"}]},
  {"name": "BreakButton", "colliders": [{"type": "box", "size": [17, 10], "trigger": true}],
   "scripts": [{"class": "SceneButton", "fields": {"targetObject": {"ref": "probe"}, "ActionDown": "Break"}}]}
]})";

/// Passes every trace event to whoever is set later (the session exists after the engine).
struct Forward : TraceSink {
    // Null between runs, when events are dropped. play() and monkey() point it at a local object
    // and must set it back to null before that object goes.
    TraceSink* to = nullptr;
    void event(std::string_view e, std::string_view d) override {
        if (to) to->event(e, d);
    }
};

// rc is 0 when the play held, 1 when a line failed and 2 when the text didn't parse; -1 means that
// nothing has set it yet.
struct Result {
    int rc = -1;
    std::string printed;
};

// Holds what an engine needs around it and runs play texts against it. SetUp() fills the registry
// and the in-memory scene files once for each test; fresh() then swaps in a new engine as often as
// a test wants, while registry and files stay. A test may replace an entry in assets.files before
// the next fresh(), as the monkey's tests do with the build list.
class PlayLanguage : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixture scenes use SceneButton, which this file doesn't define, so the game's own
        // scripts have to be registered along with the probes.
        registerAllScripts(registry);
        registerFixtureScripts();
        // Quiet and Broken are stored as files but left out of this list, so they are not part of
        // the build unless a test writes a longer one.
        assets.files["scenes/build.json"] = R"(["First", "Second"])";
        assets.files["scenes/First.json"] = kFirst;
        assets.files["scenes/Second.json"] = kSecond;
        assets.files["scenes/Quiet.json"] = kQuiet;
        assets.files["scenes/Broken.json"] = kBroken;
        fresh();
    }

    // These strings are what the scene texts refer to in "class", "fields", "ActionDown",
    // "ActionUp" and "handler"; a new handler needs an entry here before a button can call it.
    // Later is a timed sequence and is registered like the plain handlers.
    void registerFixtureScripts() {
        registry.add(ClassBuilder<PlayProbe>("PlayProbe")
                         .field("Target", &PlayProbe::Target)
                         .handler("Show", &PlayProbe::Show)
                         .handler("Log", &PlayProbe::Log)
                         .handler("Fade", &PlayProbe::Fade)
                         .handler("GoSecond", &PlayProbe::GoSecond)
                         .handler("Later", &PlayProbe::Later)
                         .handler("Quit", &PlayProbe::Quit)
                         .handler("Break", &PlayProbe::Break)
                         .build());
        registry.add(ClassBuilder<PlayDrag>("PlayDrag").build());
        registry.add(ClassBuilder<PlayBin>("PlayBin").build());
    }

    /// A new engine and an empty store: each case starts as a first run.
    void fresh() {
        // The old engine goes first. Without the reset it would live until the new one was built,
        // and two engines would share the same settings, log and trace for a while.
        engine.reset();
        settings.values.clear();
        EngineServices s;
        s.settings = &settings;
        s.log = &log;
        // The engine gets the forwarder, not a session, because it outlives the single run that
        // listens.
        s.trace = &forward;
        engine = std::make_unique<Engine>(registry, assets, s);
    }

    /// Parses and runs `text` as the play "fixture.play"; 2 for a parse error, as the runner.
    Result play(const std::string& text) {
        Result r;
        PlayScript script;
        PlayParseError error;
        // A text that doesn't parse returns before any session exists, so not even its correct
        // first lines are run.
        if (!parsePlayScript(text, script, error)) {
            r.rc = 2;
            r.printed = "play: fixture.play:" + std::to_string(error.line) + ": " + error.source + ": " + error.message;
            return r;
        }
        char* buf = nullptr;
        size_t len = 0;
        // The stream grows its own buffer. buf and len are dependable once it is flushed or
        // closed, and the buffer then belongs to the caller, hence the order below: close, copy,
        // free.
        std::FILE* out = open_memstream(&buf, &len);
        {
            // The inner block ends the session's life before the stream it was given is closed.
            PlaySession session(*engine, "fixture.play", out);
            forward.to = &session;
            r.rc = session.run(script);
            forward.to = nullptr;
        }
        std::fclose(out);
        // Copied by length, so a zero byte in the output would not cut it short.
        r.printed.assign(buf, len);
        std::free(buf);
        while (!r.printed.empty() && r.printed.back() == '\n') r.printed.pop_back();
        return r;
    }

    ScriptRegistry registry;
    MemoryAssets assets;
    MemorySettings settings;
    NullLog log;
    Forward forward;
    // Declared last and so destroyed first: the registry, assets, settings, log and forwarder it
    // was given are still there while it shuts down.
    std::unique_ptr<Engine> engine;
};

TEST_F(PlayLanguage, ScriptsThatHold) {
    // Each script is a play of its own, and "what" is printed when it fails. The timing cases lean
    // on 60 frames a second: after a tap on Timer, 50 frames are too few for its one-second wait
    // and 10 more are enough. The log case shows that a matched line is used up: two taps satisfy
    // two "expect log" lines.
    struct Case {
        const char* what;
        const char* script;
    } cases[] = {
        {"a scene button: press shows, release logs and stores",
         "expect scene First\nexpect inactive Hidden\ntap Button\nexpect active Hidden\nexpect log button up\nexpect stored shown 1"},
        {"a button found by its handler", "tap @Show\nexpect active Hidden\ntap @Log\nexpect log button up"},
        {"a UI button by handler loads the next scene", "tap @GoSecond\nexpect scene Second\nexpect active Welcome"},
        {"a UI button by name", "tap Ok\nuntil scene Second within 0.1"},
        {"a line sees a scene after its first frame, as a player does",
         "expect active Greeting\ntap Ok\nexpect scene Second\nexpect active Greeting"},
        {"start in another scene", "# comment first\n\nstart Second\nexpect scene Second\nexpect absent Cup"},
        {"absent: no object of the name, the path or the class, active or not",
         "expect absent Nothing\nexpect absent Panel/Nothing\nexpect absent %Nope\nexpect absent @Nothing\nexpect inactive Hidden\n"
         "expect inactive Panel/B"},
        {"children by name, quoted name and index",
         "expect active Panel/A\nexpect inactive Panel/B\nexpect inactive Panel/#1\nexpect active Panel/#2\n"
         "expect active Panel/\"Deep Name\"\nexpect active \"Panel\"/\"Deep Name\"\nexpect position Panel/#3 4 4"},
        {"a class, and a class with a child step",
         "expect active %PlayDrag\nexpect position %PlayDrag -5 -2 0\nexpect active %SceneButton"},
        {"the first object of a name wins", "expect position Panel/A 0 0"},
        {"wait counts game time", "tap Timer\nwait 0.9\nexpect inactive Later\nwait 0.2\nexpect active Later"},
        {"frames count frames", "tap Timer\nframes 50\nexpect inactive Later\nframes 10\nexpect active Later"},
        {"until waits for an object", "tap Timer\nuntil active Later within 2\nexpect active Later"},
        {"until that holds at once runs no frame", "until scene First within 0\nuntil active Cup within 0"},
        {"drag moves a draggable through the real input path and makes contacts",
         "drag Cup to Bin\nexpect position Cup 4 -2\nexpect log dropped Cup"},
        {"press, moveto and release",
         "press Cup\nmoveto Bin 0.2\nexpect position Cup 4 -2\nrelease\nmoveto Button\nexpect position Cup 4 -2"},
        {"points beside an object: press on it off its centre, move to a place beside another",
         "press Cup+0.3,-0.2\nmoveto Bin+-1.5,2.25 0.2\nexpect position Cup 2.5 0.25\nmoveto Cup+1,0\nexpect position Cup 3.5 0.25\n"
         "release\ntap Button+0.9,0.9\nexpect active Hidden"},
        {"keys by name and by code", "key back\nexpect log back\nkey up\nexpect log up\nkey 65\nexpect log key 65"},
        {"alpha unclamped, renderer, collider, scene button",
         "tap Button\nexpect alpha Hidden 1\nexpect renderer Hidden on\ntap Fader\nexpect alpha Hidden 1.5\n"
         "expect renderer Hidden off\nexpect collider Button on\nexpect button Button on"},
        {"hidden: in the scene and switched off, nested ones too",
         "expect hidden Hidden\nexpect hidden B\ntap Button\nexpect active Hidden"},
        {"log lines in order, each seen once", "tap Button\ntap Button\nexpect log button up\nexpect log button up"},
        {"comments after commands, # inside names", "tap Panel/#0 # not a name\nexpect active Panel/#2   # comment"},
    };
    for (auto& c : cases) {
        // Without this, a value stored or an object shown by one case could satisfy the checks of
        // the next.
        fresh();
        Result r = play(c.script);
        EXPECT_EQ(r.rc, 0) << c.what << "\n" << r.printed;
    }
}

TEST_F(PlayLanguage, FailuresNameTheLineAndWhatWasFound) {
    // "printed" is the whole output, in the form play: FILE:LINE: the line as written: what was
    // found. Note that "expect inactive" and "expect hidden" fail on a name the scene doesn't
    // have, so a misspelt name can't pass for an object that is switched off. An "until" with no
    // limit of its own gives up after 30 s of game time.
    struct Case {
        const char* script;
        const char* printed;
    } cases[] = {
        {"wait 0.1\n\nexpect scene Second", "play: fixture.play:3: expect scene Second: the scene is First"},
        {"tap Missing", "play: fixture.play:1: tap Missing: no active object named Missing"},
        {"expect active Hidden", "play: fixture.play:1: expect active Hidden: no active object named Hidden"},
        {"expect inactive Panel/A", "play: fixture.play:1: expect inactive Panel/A: Panel/A is active"},
        {"expect hidden Cup", "play: fixture.play:1: expect hidden Cup: Cup is shown"},
        {"expect hidden Hiden", "play: fixture.play:1: expect hidden Hiden: the scene has no object Hiden"},
        {"expect inactive Hiden",
         "play: fixture.play:1: expect inactive Hiden: the scene has no object Hiden (expect absent checks one that is not made yet)"},
        {"expect inactive Panel/C",
         "play: fixture.play:1: expect inactive Panel/C: the scene has no object Panel/C (expect absent checks one that is not made yet)"},
        {"expect absent Cup", "play: fixture.play:1: expect absent Cup: Cup is in the scene (active)"},
        {"expect absent Hidden", "play: fixture.play:1: expect absent Hidden: Hidden is in the scene (inactive)"},
        {"expect absent Panel/B", "play: fixture.play:1: expect absent Panel/B: Panel/B is in the scene (inactive)"},
        {"expect active Panel/#1", "play: fixture.play:1: expect active Panel/#1: Panel/#1 is inactive"},
        {"expect active Panel/#9", "play: fixture.play:1: expect active Panel/#9: Panel has no child #9 (it has 4)"},
        {"expect active Panel/B", "play: fixture.play:1: expect active Panel/B: Panel has no active child named B"},
        {"tap @Nothing", "play: fixture.play:1: tap @Nothing: no active object with a button calling Nothing"},
        {"expect active %Nope", "play: fixture.play:1: expect active %Nope: no active object with a Nope script"},
        {"expect stored shown 1", "play: fixture.play:1: expect stored shown 1: nothing is stored under shown"},
        {"tap Button\nexpect stored shown 2", "play: fixture.play:2: expect stored shown 2: stored shown is 1"},
        {"expect log button up", "play: fixture.play:1: expect log button up: nothing was logged since the previous expect log"},
        {"tap Button\nexpect log button up\nexpect log button up",
         "play: fixture.play:3: expect log button up: nothing was logged since the previous expect log"},
        {"key back\nexpect log up", "play: fixture.play:2: expect log up: logged since the previous expect log: \"back\""},
        {"expect position Cup 0 0", "play: fixture.play:1: expect position Cup 0 0: the position is -5.000 -2.000"},
        {"expect position Cup -5 -2 1", "play: fixture.play:1: expect position Cup -5 -2 1: the position is -5.000 -2.000 0.000"},
        {"expect alpha Cup 0.5", "play: fixture.play:1: expect alpha Cup 0.5: the alpha is 1.0000"},
        {"expect alpha Bin 1", "play: fixture.play:1: expect alpha Bin 1: Bin has no sprite, UI image or UI text"},
        {"expect renderer Cup off", "play: fixture.play:1: expect renderer Cup off: the renderer is on"},
        {"expect collider Cup off", "play: fixture.play:1: expect collider Cup off: the collider is on"},
        {"expect collider Probe on", "play: fixture.play:1: expect collider Probe on: Probe has no collider"},
        {"expect button Button off", "play: fixture.play:1: expect button Button off: the button is on"},
        {"expect button Ok off", "play: fixture.play:1: expect button Ok off: the button is on"},
        {"expect button Cup on", "play: fixture.play:1: expect button Cup on: Cup has no scene button and no UI button"},
        {"until active Later within 0.5",
         "play: fixture.play:1: until active Later within 0.5: after 0.50 s: no active object named Later"},
        {"until scene Second", "play: fixture.play:1: until scene Second: after 30.00 s: the scene is First"},
        {"drag Cup to Nowhere", "play: fixture.play:1: drag Cup to Nowhere: no active object named Nowhere"},
        {"start Third", "play: fixture.play:1: start Third: scenes/Third.json: no such scene file"},
        {"shot out.png", "play: fixture.play:1: shot out.png: no screenshot written: screenshots are not available in this build"},
    };
    for (auto& c : cases) {
        fresh();
        Result r = play(c.script);
        EXPECT_EQ(r.rc, 1) << c.script;
        // Compared in full, so a second failure message or a stray line of output would show as
        // well.
        EXPECT_EQ(r.printed, c.printed);
    }
}

TEST_F(PlayLanguage, AFailureStopsThePlay) {
    // The tap would run Show and store "shown", so the empty store proves that the second line
    // never ran.
    Result r = play("expect scene Nope\ntap Button");
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(settings.get("shown"), std::nullopt) << "nothing after the failing line runs";
}

TEST_F(PlayLanguage, UntilRunsOnlyTheFramesItNeeds) {
    // Running to the full limit of 5 s would take 300 frames, far above the 63 allowed below.
    play("tap Timer\nuntil active Later within 5");
    // The tap takes 2 frames; the sequence's second is 60 frames after the press.
    EXPECT_LE(engine->frameCount(), 2u + 60u + 1u);
    // The other side of the bound: the play can't have ended before the sequence had waited out
    // its second.
    EXPECT_GE(engine->frameCount(), 60u);
}

// ---------------------------------------------------------------- the monkey
class MonkeyRun : public PlayLanguage {
protected:
    /// Runs the monkey from `first` for `events` events; returns its summary line.
    std::string monkey(uint64_t seed, int events, const std::string& first = "First", int* rc = nullptr) {
        // Two runs can be compared only if both begin from a new engine and an empty store.
        fresh();
        // No PlaySession is involved here, so the build list and the first scene are loaded by
        // hand. The monkey's restarts need the list to know where the build begins.
        engine->loadBuildList();
        std::string error;
        EXPECT_TRUE(engine->loadSceneNow(first, &error)) << error;
        Monkey m(*engine, seed, stdout);
        forward.to = &m;
        int code = m.run(events);
        forward.to = nullptr;
        if (rc) *rc = code;
        // Copied out because the monkey ends with this call, while the tests look at its counts
        // afterwards.
        last = m.report();
        return m.summary();
    }
    // The report of the latest monkey() call; the next call overwrites it.
    MonkeyReport last;
};

TEST_F(MonkeyRun, TheSameSeedGivesTheSameRun) {
    std::string a = monkey(7, 3000);
    // Read before the second run, which replaces the engine and its frame count with it.
    uint64_t framesA = engine->frameCount();
    std::string b = monkey(7, 3000);
    EXPECT_EQ(a, b);
    EXPECT_EQ(framesA, engine->frameCount());
    EXPECT_NE(a, monkey(8, 3000));
}

TEST_F(MonkeyRun, PlaysEveryKindOfEventAcrossTheBuild) {
    assets.files["scenes/build.json"] = R"(["First", "Second", "Quiet"])";
    // Starts at a value a good run doesn't return, so the 0 checked below must come from the run.
    int rc = -1;
    monkey(12345, 4000, "First", &rc);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(last.events, 4000);
    // Each event counts as exactly one kind, so the four counters add up to the total.
    EXPECT_EQ(last.taps + last.drags + last.backs + last.waits, 4000);
    EXPECT_GT(last.taps, 0);
    EXPECT_GT(last.drags, 0);
    EXPECT_GT(last.backs, 0);
    EXPECT_GT(last.waits, 0);
    EXPECT_GT(last.frames, 4000u);
    for (const char* scene : {"First", "Second", "Quiet"}) EXPECT_GT(last.visits[scene], 0) << scene;
}

TEST_F(MonkeyRun, AQuitOrALongIdleStartsAgainAtTheMenu) {
    assets.files["scenes/build.json"] = R"(["First", "Second", "Quiet"])";
    // Begins in Second, so visits to First are not owed to the starting scene. No handler of the
    // fixture loads First either, so when its visits outnumber the jumps, some of them must come
    // from restarts.
    monkey(3, 3000, "Second");
    EXPECT_GT(last.quits, 0) << "the quit button covers most of Second";
    EXPECT_GT(last.idles, 0) << "nothing ever happens in Quiet";
    EXPECT_GT(last.visits["First"], last.jumps) << "restarts go to the first scene of the build";
}

TEST_F(MonkeyRun, AFailedEngineCheckFailsTheRun) {
    // With Broken as the whole build, a restart or a jump can't lead the monkey away from the
    // button.
    assets.files["scenes/build.json"] = R"(["Broken"])";
    setCheckQuiet(true);
    int rc = 0;
    // The monkey prints to stdout, so the capture has to begin before the run. It is ended before
    // the checks, so their own messages are printed normally.
    testing::internal::CaptureStdout();
    monkey(1, 50, "Broken", &rc);
    std::string printed = testing::internal::GetCapturedStdout();
    setCheckQuiet(false);
    EXPECT_EQ(rc, 1);
    EXPECT_GT(last.failedChecks, 0);
    // The message must name both the scene and the event that set off the failure, which is what
    // someone needs to repeat it.
    EXPECT_NE(printed.find("scene Broken): tap BreakButton"), std::string::npos) << printed;
}

TEST(PlayParser, ParseErrorsNameTheLine) {
    struct Case {
        const char* script;
        int line;
        const char* message;
    } cases[] = {
        {"wait", 1, "expected 'wait SECONDS'"},
        {"wait abc", 1, "expected seconds (a number from 0 to 3600), found 'abc'"},
        {"wait -1", 1, "expected seconds (a number from 0 to 3600), found '-1'"},
        {"wait 1e9", 1, "expected seconds (a number from 0 to 3600), found '1e9'"},
        {"wait nan", 1, "expected seconds (a number from 0 to 3600), found 'nan'"},
        {"# c\n\n  wait 1 2", 3, "expected 'wait SECONDS'"},
        {"frames 1.5", 1, "expected a frame count, found '1.5'"},
        {"jump Cup", 1, "unknown command 'jump' (start, wait, frames, tap, press, moveto, release, drag, key, expect, until, shot)"},
        {"Tap Cup", 1, "unknown command 'Tap' (start, wait, frames, tap, press, moveto, release, drag, key, expect, until, shot)"},
        {"expect colour Cup", 1,
         "unknown check 'expect colour' (scene, active, inactive, absent, hidden, stored, save, log, position, alpha, renderer, "
         "collider, button)"},
        {"expect save", 1, "expected 'expect save failed'"},
        {"expect save worked", 1, "expected 'expect save failed'"},
        {"expect", 1, "expected 'expect WHAT ...'"},
        {"tap \"Unclosed", 1, "a double quote is not closed"},
        {"tap A//B", 1, "bad name 'A//B': an empty part"},
        {"tap A/", 1, "bad name 'A/': nothing after the last '/'"},
        {"tap #2", 1, "expected 'tap NAME'"},  // '#' after blank space starts a comment
        {"tap A/#x", 1, "bad name 'A/#x': '#x' is not a child index such as #0"},
        {"tap A/#-1", 1, "bad name 'A/#-1': '#-1' is not a child index such as #0"},
        {"tap @", 1, "bad name '@': '@' needs a name after it"},
        {"tap \"\"", 1, "bad name '\"\"': an empty quoted name"},
        {"tap \"A\"B", 1, "bad name '\"A\"B': expected '/' after a quoted part"},
        {"tap A B", 1, "expected 'tap NAME'"},
        {"tap A/#x+1,2", 1, "bad name 'A/#x+1,2': '#x' is not a child index such as #0"},
        {"tap +1,2", 1, "bad name '+1,2': an offset needs a name before it (Knob+0.5,0)"},
        {"drag A onto B", 1, "expected 'drag NAME to NAME [SECONDS]'"},
        {"drag A to", 1, "expected 'drag NAME to NAME [SECONDS]'"},
        {"drag A to B fast", 1, "expected seconds (a number from 0 to 3600), found 'fast'"},
        {"moveto A soon", 1, "expected seconds (a number from 0 to 3600), found 'soon'"},
        {"release now", 1, "expected 'release'"},
        {"key sideways", 1, "expected back, up, down, left, right or a key code, found 'sideways'"},
        {"expect renderer A maybe", 1, "expected on or off, found 'maybe'"},
        {"expect button A", 1, "expected 'expect button NAME on|off'"},
        {"expect stored k 1.5", 1, "expected an integer value, found '1.5'"},
        {"expect stored k 99999999999", 1, "expected an integer value, found '99999999999'"},
        {"expect position A 1", 1, "expected 'expect position NAME X Y [Z]'"},
        {"expect position A 1 y", 1, "expected numbers for X Y [Z]"},
        {"expect alpha A", 1, "expected 'expect alpha NAME A'"},
        {"expect log", 1, "expected 'expect log TEXT'"},
        {"expect hidden A/B", 1, "expect hidden takes a plain object name, not 'A/B'"},
        {"expect hidden @Show", 1, "expect hidden takes a plain object name, not '@Show'"},
        {"expect hidden", 1, "expected 'expect hidden NAME'"},
        {"expect scene", 1, "expected 'expect scene NAME'"},
        {"until scene X within", 1, "expected 'until scene NAME [within SECONDS]'"},
        {"until scene X by 3", 1, "expected 'until scene NAME [within SECONDS]'"},
        {"until inactive X", 1, "expected 'until scene NAME [within SECONDS]' or 'until active NAME [within SECONDS]'"},
        {"wait 1\nstart First", 2, "start must be the first command of the play"},
        {"start", 1, "expected 'start SCENE'"},
        {"shot", 1, "expected 'shot FILE'"},
    };
    for (auto& c : cases) {
        PlayScript s;
        PlayParseError e;
        EXPECT_FALSE(parsePlayScript(c.script, s, e)) << c.script;
        EXPECT_EQ(e.line, c.line) << c.script;
        EXPECT_EQ(e.message, c.message) << c.script;
    }
}

// A message shows a line as it can be read: a binary file is named as one (its NUL byte would
// have cut the message short), control bytes are shown, and a long line is cut.
TEST(PlayParser, ABinaryFileOrALongLineIsShownAsItCanBeRead) {
    // 300 characters, of which the quoted line shows the first 200 and then the full count. The
    // message still repeats the unknown word whole.
    const std::string longLine(300, 'x');
    struct Case {
        std::string script;
        int line;
        std::string source, message;
    } cases[] = {
        {std::string("wait 1\n\x7f"
                     "ELF\x02\x01\0\0junk",
                     19),
         2, "\\x7fELF\\x02\\x01\\x00\\x00junk", "a NUL byte at column 7: this is not a play script (a binary file?)"},
        {"jump\x1b[2J Cup", 1, "jump\\x1b[2J Cup",
         "unknown command 'jump\\x1b[2J' (start, wait, frames, tap, press, moveto, release, drag, key, expect, until, shot)"},
        {longLine, 1, std::string(200, 'x') + "... (300 characters)",
         "unknown command '" + longLine + "' (start, wait, frames, tap, press, moveto, release, drag, key, expect, until, shot)"},
    };
    for (auto& c : cases) {
        PlayScript s;
        PlayParseError e;
        EXPECT_FALSE(parsePlayScript(c.script, s, e)) << c.source;
        EXPECT_EQ(e.line, c.line) << c.source;
        EXPECT_EQ(e.source, c.source);
        EXPECT_EQ(e.message, c.message);
    }
}

// Each form's shape is what the parser checks a line against and what its errors print, so a
// shape that disagrees with its parse step (a word too many, an argument read from the wrong
// place) shows here: the filled-in shape must parse, and the shape short of its last required
// word must fail naming that shape.
TEST(PlayParser, EveryFormParsesAsItsShapeSays) {
    // One valid argument for each capitalised word a shape may contain. A form that brings in a
    // new word needs a sample here, or the test stops and names the word.
    const std::map<std::string, std::string> samples = {
        {"SCENE", "First"}, {"SECONDS", "0.5"}, {"N", "3"}, {"NAME", "Cup"}, {"KEY", "shown"}, {"VALUE", "-2"},
        {"TEXT", "a b"},    {"X", "1"},         {"Y", "2"}, {"Z", "3"},      {"A", "0.5"},     {"FILE", "a.png"},
    };
    std::vector<std::string_view> forms = playCommandForms();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(forms.empty());
    for (std::string_view form : forms) {
        // The same words twice: "full" has the optional ones too, "required" stops before the
        // first bracket. That makes "required" a prefix of "full".
        std::vector<std::string> full, required;
        std::istringstream words{std::string(form)};
        // Once set it stays set, because a bracket can span words: in "[within SECONDS]" the
        // second word has no opening bracket but is optional too.
        bool optional = false;
        for (std::string w; words >> w;) {
            optional = optional || w.front() == '[';
            // Drops a leading "[" and a trailing "]", each if present: "[within" becomes "within",
            // "SECONDS]" becomes "SECONDS" and "[Z]" becomes "Z".
            std::string bare = w.substr(w.front() == '[', w.size() - (w.front() == '[') - (w.back() == ']'));
            // "on|off" gives "on". Without a bar, find() returns npos and substr() keeps the whole
            // word.
            std::string filled = bare.substr(0, bare.find('|'));  // the first of a choice
            // A capital first letter marks an argument to fill in; other words are keywords and
            // stay as they are. The cast is needed because isupper() is undefined for negative
            // char values.
            if (std::isupper(static_cast<unsigned char>(bare[0]))) {
                ASSERT_TRUE(samples.count(bare)) << "no sample for " << bare << " in '" << form << "'";
                filled = samples.at(bare);
            }
            full.push_back(filled);
            if (!optional) required.push_back(filled);
        }
        auto line = [](const std::vector<std::string>& w, size_t n) {
            std::string out;
            for (size_t i = 0; i < n; ++i) out += (i ? " " : "") + w[i];
            return out;
        };
        // Taking the first n words of "full" gives the shortest valid line and then the longest.
        // For a form without optional words, both are the same line.
        for (size_t n : {required.size(), full.size()}) {
            PlayScript s;
            PlayParseError e;
            EXPECT_TRUE(parsePlayScript(line(full, n), s, e)) << line(full, n) << ": " << e.message;
        }
        // Taking the last word from a one-word form would leave an empty line, which parses
        // without error, so such forms are left out.
        if (required.size() > 1) {
            std::string shortLine = line(required, required.size() - 1);
            PlayScript s;
            PlayParseError e;
            EXPECT_FALSE(parsePlayScript(shortLine, s, e)) << shortLine;
            // For "expect scene NAME" the short line is "expect scene", and the error has to quote
            // exactly that form.
            EXPECT_EQ(e.message, "expected '" + std::string(form) + "'") << shortLine;
        }
    }
}

TEST(PlayParser, ReadsEveryForm) {
    PlayScript s;
    PlayParseError e;
    // The first two lines end in CR LF and the others in LF. The check of startScene below shows
    // that the CR doesn't stick to the last word.
    const char* text =
        "# a play\r\n"
        "start 04MakeJuice\r\n"
        "drag %TriggerConeCreame/#0 to \"Big Glass\"/Rim 0.8\n"
        "moveto @SelectJuice\n"
        "key back   # leave\n"
        "expect log ad called\n"
        "expect log \"quoted text\"\n"
        "expect position Jug 1 -2.5 0.25\n"
        "until active Hand\n"
        "wait 0.25\n"
        "shot \"my shot.png\"\n";
    ASSERT_TRUE(parsePlayScript(text, s, e)) << e.line << ": " << e.message;
    EXPECT_EQ(s.startScene, "04MakeJuice");
    EXPECT_EQ(s.startLine, 2);
    // Ten lines follow the comment, but "start" goes into startScene and startLine instead of the
    // command list. An ASSERT, because the checks below index into the list.
    ASSERT_EQ(s.commands.size(), 9u);

    const PlayCommand& drag = s.commands[0];
    EXPECT_EQ(drag.op, PlayOp::Drag);
    EXPECT_EQ(drag.line, 3);
    ASSERT_EQ(drag.name.steps.size(), 2u);
    // Two steps split at the slash: first an object found by its class, then a child by its
    // number. The quoted name in the target shows that blanks inside quotes don't end a word.
    EXPECT_EQ(drag.name.steps[0].kind, PlayName::Step::Class);
    EXPECT_EQ(drag.name.steps[0].text, "TriggerConeCreame");
    EXPECT_EQ(drag.name.steps[1].kind, PlayName::Step::Index);
    EXPECT_EQ(drag.name.steps[1].index, 0);
    ASSERT_EQ(drag.to.steps.size(), 2u);
    EXPECT_EQ(drag.to.steps[0].text, "Big Glass");
    EXPECT_EQ(drag.to.steps[1].text, "Rim");
    EXPECT_DOUBLE_EQ(drag.seconds, 0.8);

    EXPECT_EQ(s.commands[1].op, PlayOp::MoveTo);
    EXPECT_EQ(s.commands[1].name.steps[0].kind, PlayName::Step::Handler);
    // No time was written, so this is the default for moveto.
    EXPECT_DOUBLE_EQ(s.commands[1].seconds, 0.3);
    EXPECT_EQ(s.commands[2].key, keys::Back);
    // The source line keeps its comment, although the parser ignored it, so that an error can show
    // the line as written.
    EXPECT_EQ(s.commands[2].source, "key back   # leave");
    EXPECT_EQ(s.commands[3].text, "ad called");
    // The quotes are taken off here, while the unquoted text above keeps both of its words.
    EXPECT_EQ(s.commands[4].text, "quoted text");
    EXPECT_TRUE(s.commands[5].hasZ);
    EXPECT_DOUBLE_EQ(s.commands[5].z, 0.25);
    // No "within" was written: the default limit of 30 s applies.
    EXPECT_DOUBLE_EQ(s.commands[6].seconds, 30);
    // 0.25 s at 60 frames a second is 15 frames.
    EXPECT_EQ(playFramesFor(s.commands[7].seconds), 15);
    EXPECT_EQ(s.commands[8].text, "my shot.png");
}

TEST(PlayParser, AnOffsetAfterANameIsTwoNumbersAfterItsLastPlus) {
    // "A+1,2+3,4" shows the rule: the split is at the last plus, leaving the name "A+1,2" and the
    // offset (3, 4). If what follows is not two numbers, as in "A+1" or "Salt+Pepper", the plus
    // belongs to the name and the offset stays at zero.
    struct Case {
        const char* name;
        size_t steps;
        const char* last;  ///< the text of the last step
        bool hasOffset;
        double dx, dy;
    } cases[] = {
        {"Knob+0.5,-0.25", 1, "Knob", true, 0.5, -0.25},
        {"\"Big Glass\"/Rim+-1,2.5", 2, "Rim", true, -1, 2.5},
        {"%KnobHandle+0,1e-1", 1, "KnobHandle", true, 0, 0.1},
        {"Salt+Pepper", 1, "Salt+Pepper", false, 0, 0},  // not numbers: part of the name
        {"A+1", 1, "A+1", false, 0, 0},
        {"A+1,2+3,4", 1, "A+1,2", true, 3, 4},
    };
    for (const Case& c : cases) {
        PlayName n;
        std::string error;
        ASSERT_TRUE(parsePlayName(c.name, n, error)) << c.name << ": " << error;
        ASSERT_EQ(n.steps.size(), c.steps) << c.name;
        EXPECT_EQ(n.steps.back().text, c.last) << c.name;
        EXPECT_EQ(n.hasOffset, c.hasOffset) << c.name;
        EXPECT_DOUBLE_EQ(n.dx, c.dx) << c.name;
        EXPECT_DOUBLE_EQ(n.dy, c.dy) << c.name;
        // The name as written, offset included, is kept beside the parsed steps.
        EXPECT_EQ(n.written, c.name);
    }
}

TEST(PlayParser, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
    PlayScript s;
    PlayParseError e;
    // The mark must be gone before the line is examined, or "#" would not be at its start and the
    // comment would be taken for a command.
    ASSERT_TRUE(parsePlayScript("\xEF\xBB\xBF# saved with a mark\nstart 02Selection\n", s, e)) << e.message;
    EXPECT_EQ(s.startScene, "02Selection");
    // Here a command follows the mark directly; with the bytes left on, its first word would not
    // be "wait".
    ASSERT_TRUE(parsePlayScript("\xEF\xBB\xBFwait 1\n", s, e)) << e.message;
    EXPECT_EQ(s.commands.size(), 1u);
}

TEST(PlayParser, EmptyAndCommentOnlyScriptsParse) {
    PlayScript s;
    PlayParseError e;
    EXPECT_TRUE(parsePlayScript("", s, e));
    // A line of blanks counts as empty, so a play without commands is valid and leaves the list
    // empty.
    EXPECT_TRUE(parsePlayScript("# nothing\n\n   \n", s, e));
    EXPECT_TRUE(s.commands.empty());
}

}  // namespace
}  // namespace dk
