// SPDX-License-Identifier: GPL-3.0-or-later
// config.json moving once from the data folder to the config folder, and what is never lost.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/front_config.h"
#include "support/temp_folder.h"

namespace dk {
namespace {

namespace fs = std::filesystem;

// Builds each mix of old and new config.json in a fresh folder tree, lets settleConfigFolder
// choose the folder to use, then checks the choice, both files and the note. The file contents are
// just "old" and "new", so reading one back tells where it came from. A second call on the same
// folders must choose the same folder again.
std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ConfigFolder, MovesOnceAndNeverLosesAConfig) {
    enum class Old { None, File, Unreadable };
    enum class New { None, File, Blocked };
    struct Case {
        const char* name;
        Old old;
        New now;
        bool usesConfigFolder;
        // When both files exist the new one wins and the old one stays untouched, so neither
        // content is lost.
        const char* newHolds;  ///< config folder's config.json after; nullptr: none
        bool oldStays;
        const char* note;  ///< part of the note; "" = no note
    } cases[] = {
        {"first run", Old::None, New::None, true, nullptr, false, ""},
        {"old file moves", Old::File, New::None, true, "old", false, "moved "},
        {"already moved", Old::File, New::File, true, "new", true, ""},
        {"only the new one", Old::None, New::File, true, "new", false, ""},
        {"old cannot be read", Old::Unreadable, New::None, false, nullptr, true, "cannot move "},
        {"config folder cannot be made", Old::File, New::Blocked, false, nullptr, true, "cannot move "},
    };
    for (const Case& c : cases) {
        std::string root = testing_support::makeTempFolder("dk-cfgmove-");
        ASSERT_FALSE(root.empty());
        std::string data = root + "/data", config = root + "/config/drink-kitchen";
        fs::create_directories(data);
        if (c.old == Old::File) std::ofstream(data + "/config.json") << "old";
        // A folder can't be read as a file even by root, whom file permissions would not stop.
        if (c.old == Old::Unreadable) fs::create_directories(data + "/config.json");  // a folder in its place
        if (c.now == New::File) {
            fs::create_directories(config);
            std::ofstream(config + "/config.json") << "new";
        }
        // A regular file named config makes it impossible to create config/drink-kitchen beneath
        // it.
        if (c.now == New::Blocked) std::ofstream(root + "/config") << "a file where the folder goes";

        std::string note;
        std::string used = settleConfigFolder(data, config, &note);
        // If the move fails, the data folder stays in use, so the old settings still count.
        EXPECT_EQ(used, c.usesConfigFolder ? config : data) << c.name;
        if (c.newHolds) {
            EXPECT_EQ(slurp(config + "/config.json"), c.newHolds) << c.name;
        } else {
            EXPECT_FALSE(fs::exists(config + "/config.json")) << c.name;
        }
        EXPECT_EQ(fs::exists(data + "/config.json"), c.oldStays) << c.name;
        // Content is compared only for a real file; in the unreadable case a folder stands there.
        if (c.old == Old::File && c.oldStays) { EXPECT_EQ(slurp(data + "/config.json"), "old") << c.name; }
        if (*c.note) {
            EXPECT_NE(note.find(c.note), std::string::npos) << c.name << ": " << note;
        } else {
            EXPECT_EQ(note, "") << c.name;
        }
        // Nothing left half-written beside the files.
        if (fs::exists(config)) {
            for (const auto& e : fs::directory_iterator(config)) { EXPECT_EQ(e.path().filename(), "config.json") << c.name; }
        }

        // A second run with the same folders changes nothing more.
        std::string again;
        EXPECT_EQ(settleConfigFolder(data, config, &again), used) << c.name;
        // A move that failed may be reported again on the next run, so silence is required only
        // where the config folder is in use.
        if (c.usesConfigFolder) { EXPECT_EQ(again, "") << c.name; }
        fs::remove_all(root);
    }
}

}  // namespace
}  // namespace dk
