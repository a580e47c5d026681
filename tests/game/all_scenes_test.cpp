// SPDX-License-Identifier: GPL-3.0-or-later
// Every scene of the build loads, names only sprites and clips that exist (a station's picture
// too), and runs a few seconds without a failed engine check.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "game/register_scripts.h"
#include "platform/check.h"
#include "platform/testing/test_world.h"
#include "shell/game_manager.h"

namespace dk {
namespace {

// The macro must be a string literal, since it is joined to "/assets" at compile time.
const std::string kAssets = DK_SOURCE_DIR "/assets";

// True for a folder as well as a file: stat only has to succeed on the path.
bool fileExists(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0;
}

// Collects the clip names that sounds.md mentions as .wav files, without the extension:
// "door_open.wav" in its text gives "door_open". A name mentioned twice is kept once, and a file
// that cannot be opened gives an empty set, which the scene test refuses.
std::set<std::string> knownClips() {
    std::ifstream in(DK_SOURCE_DIR "/scripts/sounds.md");
    std::stringstream ss;
    ss << in.rdbuf();
    std::set<std::string> out;
    std::string text = ss.str();
    // The iterators below point into both the text and this pattern, so both have to be locals
    // that outlive the loop.
    std::regex wav("([a-z_0-9]+)\\.wav");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), wav); it != std::sregex_iterator(); ++it) out.insert((*it)[1]);
    return out;
}

// Walks an object and its children, adding each missing file to `problems` instead of failing, so
// one run can list several for a scene.
void checkObject(const ObjectDef& d, const std::set<std::string>& clips, std::vector<std::string>& problems) {
    auto sprite = [&](const std::string& path, const std::string& where) {
        // An empty path counts as no picture asked for and is passed over.
        if (!path.empty() && !fileExists(kAssets + "/sprites/" + path)) problems.push_back(where + ": no sprite " + path);
    };
    if (d.sprite) sprite(d.sprite->image, d.path);
    if (d.spriteAnimation)
        for (auto& f : d.spriteAnimation->frames) sprite(f, d.path + ".spriteAnimation");
    if (d.uiImage) sprite(d.uiImage->sprite, d.path + ".ui.image");
    if (d.particles) sprite(d.particles->image, d.path + ".particles");
    if (d.audio && !d.audio->clip.empty()) {
        // The known clips have no folder, so the 7 characters of "Sounds/" come off first:
        // "Sounds/pop" is looked up as "pop".
        std::string clip = d.audio->clip.rfind("Sounds/", 0) == 0 ? d.audio->clip.substr(7) : d.audio->clip;
        if (!clips.count(clip)) problems.push_back(d.path + ".audio: no clip " + d.audio->clip);
    }
    for (auto& c : d.children) checkObject(*c, clips, problems);
}

// Returns the list by value, because the world it was read from ends with this function.
std::vector<std::string> buildList() {
    TestWorld w(kAssets);
    registerAllScripts(w.registry);
    w.engine();
    return w.engine().buildList();
}

TEST(AllScenes, BuildListStartsAtTheMainMenu) {
    auto list = buildList();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front(), "01MainMenu");
}

// Reads each scene's definition to check its files, then loads and runs the same scene. A missing
// file is reported and the loop goes on, but a scene that cannot be read or loaded ends the test.
TEST(AllScenes, EverySceneLoadsWithItsSpritesAndClipsAndRuns) {
    auto clips = knownClips();
    // With no clips known, every scene with a sound would be reported, hiding the real cause.
    ASSERT_FALSE(clips.empty());
    for (const std::string& name : buildList()) {
        GameManager::resetForTests();
        TestWorld w(kAssets);
        registerAllScripts(w.registry);
        SceneDef def;
        std::string error;
        ASSERT_TRUE(w.engine().readScene(name, def, &error)) << error;
        std::vector<std::string> problems;
        for (auto& o : def.objects) checkObject(*o, clips, problems);
        // Templates are held apart from the scene's objects, so the walk above does not reach
        // them.
        for (auto& [id, t] : def.templates) checkObject(*t, clips, problems);
        if (def.station && !fileExists(kAssets + "/sprites/" + def.station->picture))
            problems.push_back("$.station: no sprite " + def.station->picture);
        for (auto& p : problems) ADD_FAILURE() << name << ": " << p;
        // The count runs on from scene to scene, so only its change over this load and run
        // matters.
        int before = checkFailures();
        ASSERT_TRUE(w.engine().loadSceneNow(name, &error)) << error;
        w.seconds(3);
        EXPECT_EQ(checkFailures(), before) << name << " failed engine checks while running";
    }
}

}  // namespace
}  // namespace dk
