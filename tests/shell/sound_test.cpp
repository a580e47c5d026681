// SPDX-License-Identifier: GPL-3.0-or-later
// The sound service and the background sound: the two switches (first run, every press,
// across a restart, stored values other than 0 and 1), the game-wide effects volume, one
// service and one "SoundBG" per run, and the effect operations.
#include <gtest/gtest.h>

#include "shell/main_menu.h"
#include "shell_world.h"

namespace dk {
namespace {

using test::ShellWorld;

// A snapshot of both switches as seen from outside. What is heard from a source is its own volume
// times its category's volume, so the two are kept apart here.
struct Switches {
    std::string musicPicture, soundPicture;
    float musicVolume, musicCategory, effectsCategory;
    std::vector<float> effectVolumes;
};

// Needs the main menu loaded and a live sound service, since neither is checked for null. The
// buttons are looked up by name each time, so after a reload these are the new menu's pictures.
Switches read(ShellWorld& w) {
    SoundManager* s = SoundManager::live();
    Switches out;
    out.musicPicture = w.obj("MusicButton").uiImage()->sprite;
    out.soundPicture = w.obj("SoundButton").uiImage()->sprite;
    out.musicVolume = s->MusicSource->volume;
    out.effectsCategory = w.engine().categoryVolume(SoundCategory::Effects);
    out.musicCategory = w.engine().categoryVolume(SoundCategory::Music);
    // Copies the numbers, so a later press does not alter a snapshot already taken.
    for (auto& e : s->EffectsSource) out.effectVolumes.push_back(e->volume);
    return out;
}

const char* kMusicOn = "shell/btn_music_on.svg";
const char* kMusicOff = "shell/btn_music_off.svg";
const char* kSoundOn = "shell/btn_sound_on.svg";
const char* kSoundOff = "shell/btn_sound_off.svg";

// Switching the music off brings both the tune's own volume and the whole music category to zero.
// Exact comparison works because the values are set to 0 or 1, not computed.
void expectMusic(ShellWorld& w, bool on, const std::string& when) {
    Switches s = read(w);
    EXPECT_EQ(s.musicPicture, on ? kMusicOn : kMusicOff) << when;
    EXPECT_EQ(s.musicVolume, on ? 1.0f : 0.0f) << when;
    EXPECT_EQ(s.musicCategory, on ? 1.0f : 0.0f) << when;
}

// The effects category covers sources in any scene, the loop those that the service owns. Both
// must follow the switch.
void expectSound(ShellWorld& w, bool on, const std::string& when) {
    Switches s = read(w);
    EXPECT_EQ(s.soundPicture, on ? kSoundOn : kSoundOff) << when;
    EXPECT_EQ(s.effectsCategory, on ? 1.0f : 0.0f) << when;
    for (float v : s.effectVolumes) EXPECT_EQ(v, on ? 1.0f : 0.0f) << when;
}

void startMenu(ShellWorld& w) {
    // emplace leaves an existing entry alone, so a value a test has stored or carried over is
    // kept. Stored switch values must be in place before this call, because they are restored at
    // the start.
    w.settings.values.emplace("accept", 1);
    w.load("01MainMenu");
    w.step();
}

TEST(Switches, FirstRunStartsOnAndEveryPressToggles) {
    ShellWorld w;
    startMenu(w);
    expectMusic(w, true, "first start");
    expectSound(w, true, "first start");
    for (int press = 1; press <= 3; ++press) {
        // Both switches start on, so odd presses turn them off: press 1 gives off, press 2 on,
        // press 3 off.
        bool on = press % 2 == 0;
        w.tap("MusicButton");
        expectMusic(w, on, "music press " + std::to_string(press));
        EXPECT_EQ(w.settings.values["MusicOn"], on ? 1 : 0);
        // At this point only the music has been pressed in this round, so the effects are still in
        // the state of the round before, which is the opposite of `on`.
        expectSound(w, !on, "the music switch leaves the effects alone");
        w.tap("SoundButton");
        expectSound(w, on, "sound press " + std::to_string(press));
        EXPECT_EQ(w.settings.values["SoundOn"], on ? 1 : 0);
        expectMusic(w, on, "the sound switch leaves the music alone");
    }
}

TEST(Switches, APressClicksBeforeItSwitches) {
    ShellWorld w;
    startMenu(w);
    // Starting the menu leaves entries of its own in the trace, so they are removed before
    // counting.
    w.trace.events.clear();
    w.tap("SoundButton");
    // This press comes when the effects are already switched off, and its click is traced all the
    // same: the trace records that a sound was started, not how loud it was.
    w.tap("MusicButton");
    EXPECT_EQ(w.traced("sound click"), 2);
}

TEST(Switches, StoredValuesAreRestoredAtStartOneMeansOnAnythingElseOff) {
    struct Case {
        std::optional<int> stored;
        bool on;
    };
    // Absent and 1 mean on; 0, 2 and -1 mean off. The last two show that the test is for exactly 1
    // and not for "not zero".
    for (const Case& c : {Case{std::nullopt, true}, Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        std::string what = c.stored ? std::to_string(*c.stored) : "absent";
        ShellWorld w;
        // For the absent case the keys are left out altogether, since storing any number would not
        // be a first run.
        if (c.stored) {
            w.settings.values["MusicOn"] = *c.stored;
            w.settings.values["SoundOn"] = *c.stored;
        }
        startMenu(w);
        expectMusic(w, c.on, "stored " + what);
        expectSound(w, c.on, "stored " + what);
        // And the next press turns each the other way.
        w.tap("MusicButton");
        w.tap("SoundButton");
        // A stored 2 counts as off, so the first press turns the switch on; it does not need a
        // press to become a proper 0 first.
        expectMusic(w, !c.on, "press after stored " + what);
        expectSound(w, !c.on, "press after stored " + what);
    }
}

TEST(Switches, SwitchedOffStaysOffAcrossARestart) {
    ShellWorld first;
    startMenu(first);
    first.tap("MusicButton");
    first.tap("SoundButton");

    ShellWorld second;
    // Building the second world has reset the process-wide state, so these settings are the only
    // thing that links the two runs. They must be copied before the menu starts and reads them.
    second.carrySettingsFrom(first);
    startMenu(second);
    expectMusic(second, false, "after restart");
    expectSound(second, false, "after restart");
}

// The service can set the volume of its own sources only. Sources that arrive with a later scene
// are silenced through the engine's category volume, which therefore has to survive the load.
TEST(Switches, SoundOffSilencesEveryEffectOfTheGameInEveryScene) {
    ShellWorld w;
    startMenu(w);
    w.tap("SoundButton");
    w.load("02Selection");
    w.step();
    EXPECT_EQ(w.engine().categoryVolume(SoundCategory::Effects), 0.0f) << "the stations' own sources follow it";
    EXPECT_EQ(w.engine().categoryVolume(SoundCategory::Music), 1.0f);
    SceneObject* bg = w.engine().find("SoundBG");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->audio()->category, SoundCategory::Music);
    EXPECT_FLOAT_EQ(bg->audio()->volume, 0.2f) << "the switch does not touch the background sound";
}

// What a player hears of every source in the scene: the music switch rules the background
// (the tune and the kitchen ambience), the sound switch every effect; both off is silence.
TEST(Switches, EachSwitchRulesItsOwnSoundsAndBothOffIsSilence) {
    struct Case {
        bool music, sound;
    };
    for (Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        std::string what = std::string("music ") + (c.music ? "on" : "off") + ", sound " + (c.sound ? "on" : "off");
        ShellWorld w;
        w.settings.values["MusicOn"] = c.music ? 1 : 0;
        w.settings.values["SoundOn"] = c.sound ? 1 : 0;
        w.memory.files["scenes/04MakeJuice.json"] = test::readAsset("scenes/04MakeJuice.json");
        startMenu(w);
        for (const char* scene : {"01MainMenu", "04MakeJuice"}) {
            // startMenu has already loaded the first scene, so only the second is loaded here.
            if (w.engine().activeSceneName() != scene) {
                w.load(scene);
                w.step();
            }
            int sources = 0;
            for (SceneObject* o : w.engine().allObjects()) {
                AudioSource* a = o->audio();
                // The list can still hold objects already destroyed, and those are no longer part
                // of what is heard.
                if (!a || o->destroyed()) continue;
                ++sources;
                bool background = a->category == SoundCategory::Music;
                // For example, the ambience has a volume of 0.2: with music on it is heard at 0.2
                // * 1, with music off at 0.2 * 0, while its own volume stays as it was.
                float heard = a->volume * w.engine().categoryVolume(a->category);
                EXPECT_EQ(heard, (background ? c.music : c.sound) ? a->volume : 0.0f) << what << ", " << scene << ": " << o->name();
            }
            // Keeps the loop from passing on an empty scene: at least four sources must have been
            // checked.
            EXPECT_GT(sources, 3) << scene;
            EXPECT_EQ(w.engine().categoryVolume(SoundCategory::Effects), c.sound ? 1.0f : 0.0f)
                << what << ": the engine's own effects voice";
        }
        SceneObject* ambience = w.engine().find("SoundBG");
        ASSERT_NE(ambience, nullptr);
        EXPECT_EQ(ambience->audio()->category, SoundCategory::Music) << "the ambience follows the music switch";
    }
}

TEST(SoundService, TheServiceAndItsTuneOutliveSceneLoadsAndAReloadedCopyGivesWay) {
    ShellWorld w;
    startMenu(w);
    SoundManager* first = SoundManager::live();
    ASSERT_NE(first, nullptr);
    w.tap("MusicButton");  // music off: volume 0
    // The volume of 0 marks this service. A fresh copy from the reloaded menu would have to keep
    // it as well to go unnoticed.
    ASSERT_EQ(first->MusicSource->volume, 0.0f);
    EXPECT_EQ(w.traced("sound music_tune"), 1);

    w.load("02Selection");
    w.step();
    ASSERT_EQ(SoundManager::live(), first);
    EXPECT_TRUE(first->MusicSource->mainPlaying()) << "the tune plays on through the selection screen";

    w.load("01MainMenu");
    // No step has run since the load, so the copy must already have given way while the scene was
    // being loaded, before its own start could take over.
    EXPECT_EQ(SoundManager::live(), first) << "before any start step";
    EXPECT_EQ(first->MusicSource->volume, 0.0f) << "the first service's volumes hold";
    // objectsNamed leaves out destroyed objects, so a copy that has been removed but is still
    // listed does not count.
    EXPECT_EQ(w.objectsNamed("SoundManager"), 1);
    EXPECT_EQ(w.objectsNamed("Music"), 1);
    // Gives the scene's copy the frame in which it would start a tune; the count must stay at one
    // for the whole run.
    w.step();
    EXPECT_EQ(w.traced("sound music_tune"), 1) << "the scene's copy started no second tune";
    // The menu's new switch pictures belong to the kept service's switches.
    expectMusic(w, false, "reloaded menu");
}

TEST(SoundService, OneBackgroundSoundPerRun) {
    ShellWorld w;
    startMenu(w);
    SceneObject* bg = w.engine().find("SoundBG");
    ASSERT_NE(bg, nullptr);
    AudioSource& a = *bg->audio();
    EXPECT_EQ(a.clip, "Sounds/kitchen_ambience");
    EXPECT_TRUE(a.loop);
    EXPECT_TRUE(a.playOnAwake);
    EXPECT_EQ(a.priority, 245);
    EXPECT_FLOAT_EQ(a.volume, 0.2f);
    EXPECT_TRUE(a.mainPlaying());
    // Every return to the menu is a chance to create a second background sound, so the round trip
    // is made twice.
    for (int visit = 0; visit < 2; ++visit) {
        w.load("02Selection");
        w.step();
        w.load("01MainMenu");
        w.step();
    }
    EXPECT_EQ(w.objectsNamed("SoundBG"), 1);
    EXPECT_EQ(w.logged("created"), 1);
    // Log lines also go into the trace with "log " in front. The trace is not cleared here, so
    // both counts cover the run from its first start.
    EXPECT_EQ(w.traced("log created"), 1);
}

// The effect operations, on the menu's own service.
class Effects : public ::testing::Test {
protected:
    void SetUp() override {
        startMenu(w);
        sm = SoundManager::live();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use sm
        // without checking it again.
        ASSERT_NE(sm, nullptr);
    }
    // The index is not checked, so it must lie within the service's list of effect sources.
    AudioSource& source(int i) { return *sm->EffectsSource[static_cast<size_t>(i)].get(); }
    ShellWorld w;
    SoundManager* sm = nullptr;
};

// PlayEffect_Instance adds a one-shot on every call, while PlayEffect_Complete starts one only on
// a quiet source. No step runs in between, so the first two clicks are still playing when the
// third call comes.
TEST_F(Effects, InstanceOverlapsCompleteWaitsAndIndicesMatchTheirClips) {
    sm->PlayEffect_Instance(0);
    sm->PlayEffect_Instance(0);
    EXPECT_EQ(source(0).oneShots().size(), 2u) << "two overlapping clicks";
    sm->PlayEffect_Complete(0);
    EXPECT_EQ(source(0).oneShots().size(), 2u) << "busy: nothing";
    const char* clips[] = {"click", "select", "complete", "spare", "link"};
    for (int i = 1; i < 5; ++i) {
        sm->PlayEffect_Complete(i);
        ASSERT_EQ(source(i).oneShots().size(), 1u);
        // One index picks both the source and the clip, so the two lists must stay in the same
        // order.
        EXPECT_EQ(source(i).oneShots()[0].clip, clips[i]);
    }
}

TEST_F(Effects, LoopSetsLoopingOnlyOnAQuietSource) {
    sm->PlayEffect_Instance(3);
    // The one-shot started just before counts as playing, so the call leaves the source alone and
    // does not even set the loop flag.
    sm->PlayEffect_Loop(3);
    EXPECT_FALSE(source(3).loop) << "already playing";
    sm->PlayEffect_Loop(2);
    // A loop uses the source's main playback with the clip already set on it, unlike the other two
    // operations, which add one-shots.
    EXPECT_TRUE(source(2).mainPlaying());
    EXPECT_TRUE(source(2).loop);
    EXPECT_EQ(source(2).clip, "complete") << "the source's own clip";
}

TEST_F(Effects, StopAllSoundsLeavesTheMusicAndStopEffectStopsOne) {
    for (int i = 0; i < 5; ++i) sm->PlayEffect_Instance(i);
    sm->StopEffect(1);
    EXPECT_FALSE(source(1).isPlaying());
    EXPECT_TRUE(source(2).isPlaying());
    // Source 1 is quiet already and the others are still playing, so stopping everything has to
    // cope with both.
    sm->StopAllSounds();
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(source(i).isPlaying()) << i;
    EXPECT_TRUE(sm->MusicSource->mainPlaying());
}

TEST_F(Effects, PlayMusicWhileMusicIsOffStartsSilently) {
    w.tap("MusicButton");
    // Stopped first, so that the check below shows PlayMusic started the tune and not that it was
    // still running from the menu.
    sm->MusicSource->stop();
    sm->PlayMusic();
    EXPECT_TRUE(sm->MusicSource->mainPlaying());
    EXPECT_EQ(sm->MusicSource->clip, "music_tune");
    EXPECT_EQ(sm->MusicSource->volume, 0.0f);
}

TEST_F(Effects, IndicesOutsideTheListsPlayNothing) {
    // The service has five effects, numbered 0 to 4, so 5 is the first index past the end. The
    // loop has no expectations: the calls only have to return without failing.
    for (int index : {-1, 5, 100}) {
        sm->PlayEffect_Instance(index);
        sm->PlayEffect_Complete(index);
        sm->PlayEffect_Loop(index);
        sm->StopEffect(index);
    }
    // There are still five sources but now only two clips, so index 3 has a source and no clip.
    // The index must be checked against both lists.
    sm->audioClips.resize(2);  // a gap in the scene's clip list
    sm->PlayEffect_Instance(3);
    EXPECT_FALSE(source(3).isPlaying());
}

// The older menu script's music pair stops and restarts "SoundBG" and nothing else.
TEST(OlderMenu, MusicPairSwapsAndDrivesTheBackgroundSoundWhenThereIsOne) {
    // The two pictures start as "on" shown and "off" hidden, and each press must swap them. The
    // play button starts at (0, -6), away from the place checked at the end.
    const char* scene = R"({"objects": [
      {"id": "on", "name": "VolOn"}, {"id": "off", "name": "VolOff", "active": false},
      {"id": "play", "name": "Play", "position": [0, -6]},
      {"name": "Menu", "scripts": [{"class": "MainMenu", "fields": {"PlayBtn": {"ref": "play"}, "VolOn": {"ref": "on"}, "VolOff": {"ref": "off"}}}]}
    ]})";
    // The first round has no "SoundBG" at all, so it shows that the pair still swaps its pictures
    // when there is no sound to drive.
    for (bool withBackground : {false, true}) {
        ShellWorld w;
        w.loadSceneText("older", scene);
        AudioSource* bg = nullptr;
        if (withBackground) {
            // Made before the first step, so the object is already there when the menu script gets
            // its first frame.
            SceneObject& o = w.engine().createObject("SoundBG");
            bg = &o.addAudio();
            bg->clip = "Sounds/kitchen_ambience";
            bg->loop = true;
            bg->play();
        }
        w.step();
        w.engine().sendToScripts(w.obj("Menu"), "VolOnPressed");
        EXPECT_FALSE(w.active("VolOn"));
        EXPECT_TRUE(w.active("VolOff"));
        if (bg) { EXPECT_FALSE(bg->isPlaying()); }
        w.engine().sendToScripts(w.obj("Menu"), "VolOffPressed");
        EXPECT_TRUE(w.active("VolOn"));
        EXPECT_FALSE(w.active("VolOff"));
        if (bg) { EXPECT_TRUE(bg->isPlaying()); }
        // The play button springs into place after its 2 s wait.
        w.seconds(3);
        // Three seconds leave one second after the wait for the spring to settle within 0.01 of
        // its final place.
        Vec3 p = w.obj("Play").localPosition();
        EXPECT_NEAR(p.x, 2.54f, 0.01f);
        EXPECT_NEAR(p.y, -0.33f, 0.01f);
    }
}

}  // namespace
}  // namespace dk
