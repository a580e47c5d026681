// SPDX-License-Identifier: GPL-3.0-or-later
// Every file the game reads is read only when it is a regular file of a sane size: a named
// pipe in its place would block the start for ever, a link to /dev/zero never ends, and a link
// to nothing is not a first run. Each reader says "cannot read", runs on its defaults and
// leaves what is there as it is.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/front_config.h"
#include "app/language_files.h"
#include "platform/asset_source.h"
#include "platform/file_settings_store.h"
#include "platform/safe_file.h"
#include "support/fault_injection.h"
#include "support/temp_folder.h"

namespace dk {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

/// The kind of thing at `path` (without following a link), to see it was not written over.
mode_t kindAt(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

struct Kind {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* says;
};

struct Reader {
    const char* name;
    std::string file;  ///< where the reader looks, in its folder
    /// Reads from `dir` and returns what it said (stderr comes back on its own).
    std::function<std::string(const std::string& dir)> read;
    bool namesTheKind;     ///< the message says what is there
    const char* alsoSays;  ///< and this
};

TEST(FileKinds, OnlyRegularFilesAreReadAndNothingIsSavedOverTheRest) {
    const Kind kinds[] = {
        {"a named pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file (a named pipe)"},
        {"a link to /dev/zero", [](const std::string& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); },
         "not a regular file (a character device)"},
        {"a link to nothing", [](const std::string& p) { ASSERT_EQ(::symlink((p + ".gone").c_str(), p.c_str()), 0); }, "a link to "},
    };
    const Reader readers[] = {
        {"the settings", "settings.json",
         [](const std::string& dir) {
             FileSettingsStore s(dir);
             s.set("accept", 1);  // a save must not go over what is there
             return std::string();
         },
         true, "nothing is saved over it"},
        {"the config", "config.json",
         [](const std::string& dir) {
             FrontConfigFile f(dir);
             f.load();
             f.save(FrontConfig{});
             return std::string();
         },
         true, "nothing is saved over it"},
        {"a catalogue", "de/LC_MESSAGES/drink-kitchen.mo",
         [](const std::string& dir) {
             std::vector<std::string> notes;
             Translation t = loadRunLanguage("de", {dir}, &notes);
             std::string said = "language " + std::string(t.language()) + "\n";
             for (const std::string& n : notes) said += n + "\n";
             return said;
         },
         true, "language en"},
        {"a scene", "scenes/Menu.json",
         [](const std::string& dir) { return DirectoryAssets(dir).read("scenes/Menu.json") ? "read" : "nothing read"; }, false,
         "nothing read"},
        {"a play", "x.play",
         [](const std::string& dir) {
             std::string text, why;
             return readWholeFile(dir + "/x.play", text, &why) == ReadOutcome::Failed ? "cannot read: " + why : "read";
         },
         true, "cannot read"},
    };
    for (const Reader& r : readers) {
        for (const Kind& k : kinds) {
            TempFolder dir;
            ASSERT_FALSE(dir.path().empty());
            std::string path = dir / r.file;
            fs::create_directories(fs::path(path).parent_path());
            k.make(path);
            mode_t before = kindAt(path);
            auto child = testing_faults::inChild([&] {
                ::alarm(10);  // a reader that blocks fails here instead of hanging the run
                std::string said = r.read(dir.path());
                std::fprintf(stderr, "%s", said.c_str());
                return 0;
            });
            std::string what = std::string(r.name) + " on " + k.name;
            EXPECT_EQ(child.exitCode, 0) << what << ": the reader blocked or crashed\n" << child.err;
            if (r.namesTheKind) { EXPECT_NE(child.err.find(k.says), std::string::npos) << what << ":\n" << child.err; }
            EXPECT_NE(child.err.find(r.alsoSays), std::string::npos) << what << ":\n" << child.err;
            EXPECT_EQ(kindAt(path), before) << what << ": something was saved over it";
        }
    }
}

TEST(FileKinds, AHeadIsTheStartOfALongerFileAndAWholeReadKeepsItsCap) {
    TempFolder dir;
    std::ofstream(dir / "long.bin") << std::string(10000, 'x');
    std::string text, why;
    ASSERT_EQ(readFileHead(dir / "long.bin", text, &why, 100), ReadOutcome::Read) << why;
    EXPECT_EQ(text, std::string(100, 'x'));
    EXPECT_EQ(readWholeFile(dir / "long.bin", text, &why, 100), ReadOutcome::Failed);
    EXPECT_EQ(why, "longer than 100 bytes");
    EXPECT_EQ(readWholeFile(dir.path(), text, &why), ReadOutcome::Failed);
    EXPECT_EQ(why, "Is a directory");
    EXPECT_EQ(readWholeFile(dir / "none", text, &why), ReadOutcome::Missing);
}

}  // namespace
}  // namespace dk
