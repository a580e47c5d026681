// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file: values survive a reopen, a crash while saving never leaves a broken file,
// damaged files start from defaults and keep what could be read, and nothing the child has
// saved is ever lost: not to a file that could not be read, a second copy of the game, a
// planted symlink, a full disk or a second damaged file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/file_settings_store.h"
#include "platform/settings_json.h"
#include "support/fault_injection.h"
#include "support/temp_folder.h"

namespace dk {
namespace {

/// A folder of the test's own under $TMPDIR, removed with what it holds at the end of its scope.
struct Folder : testing_support::TempFolder {
    Folder() : TempFolder("dk-settings-") {}
};

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

namespace tf = testing_faults;

/// Names in `dir` other than settings.json (temporary files left behind, copies moved aside).
std::vector<std::string> othersIn(const std::string& dir) {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename() != "settings.json") names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

size_t linesWith(const std::string& text, const std::string& part) {
    size_t n = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) n += line.find(part) != std::string::npos;
    return n;
}

TEST(Settings, ValuesSurviveAReopen) {
    Folder dirFolder;
    const std::string& dir = dirFolder.path();
    {
        FileSettingsStore s(dir);
        EXPECT_EQ(s.get("accept"), std::nullopt);
        s.set("accept", 1);
        s.set("level", -3);
    }
    FileSettingsStore again(dir);
    EXPECT_EQ(again.getInt("accept", 0), 1);
    EXPECT_EQ(again.getInt("level", 0), -3);
    EXPECT_EQ(again.getInt("MusicOn", 7), 7);
}

TEST(Settings, DamagedFilesKeepTheGoodEntriesAndMoveTheBadFileAside) {
    struct Case {
        const char* text;
        int accept;
        int level;
    };
    const Case cases[] = {
        {"{not json", 0, 0},    {R"({"accept": 1, "level": "high"})", 1, 0}, {R"({"accept": 1.5, "level": 4})", 0, 4},
        {R"([1, 2, 3])", 0, 0}, {R"({"accept": 99999999999})", 0, 0},
    };
    for (auto& c : cases) {
        Folder dirFolder;
        const std::string& dir = dirFolder.path();
        std::ofstream(dir + "/settings.json") << c.text;
        testing::internal::CaptureStderr();
        FileSettingsStore s(dir);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("settings.json.bad"), std::string::npos) << c.text;
        EXPECT_EQ(s.getInt("accept", 0), c.accept) << c.text;
        EXPECT_EQ(s.getInt("level", 0), c.level) << c.text;
        EXPECT_EQ(readFile(dir + "/settings.json.bad"), c.text);
        nlohmann::json parsed;
        EXPECT_NO_THROW(parsed = nlohmann::json::parse(readFile(dir + "/settings.json")));
    }
}

// The line about a damaged file says what was wrong and what was kept: never "kept what could
// be read" when nothing could; a key given twice, a NUL byte or text after the object is damage
// too (the file is kept aside), not taken silently.
TEST(Settings, ADamagedFileIsDescribedAsItIs) {
    const char* kNothing = "nothing in it could be read, so the game starts from the defaults";
    struct Case {
        std::string text;
        const char* problem;
        const char* kept;
        SettingsValues values;
    } cases[] = {
        {"{not json", "(not valid JSON: parse error at line 1, column 3: syntax error while parsing object key", kNothing, {}},
        {R"({"level": 3)", "unexpected end of input; expected '}' (cut short?))", kNothing, {}},
        {"[1, 2]", "(not a JSON object)", kNothing, {}},
        {R"({"accept": 1, "level": "high"})",
         "(\"level\" is not a whole number from -2147483648 to 2147483647)",
         "kept 1 of its 2 entries",
         {{"accept", 1}}},
        {R"({"level": 3, "level": 4})", "(the key \"level\" is given twice (the last is used))", "kept 1 of its 1 entry", {{"level", 4}}},
        {std::string(R"({"level": 3})") + '\0' + "garbage",
         "(a NUL byte at byte 13 (not a text file, or damaged))",
         "kept 1 of its 1 entry",
         {{"level", 3}}},
        {R"({"level": 3} {"level": 4})", "(not valid JSON: parse error at line 1, column 14", kNothing, {}},
        {R"({"level": 3, "drinks": [{"glass": 1, "glass": 2}]})",
         "(the key \"glass\" is given twice",
         "kept 2 of its 2 entries",
         {{"level", 3}}},
    };
    for (auto& c : cases) {
        Folder dirFolder;
        const std::string& dir = dirFolder.path();
        std::ofstream(dir + "/settings.json", std::ios::binary) << c.text;
        testing::internal::CaptureStderr();
        FileSettingsStore s(dir);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(s.values(), c.values) << c.text;
        EXPECT_NE(err.find("settings.json was damaged ("), std::string::npos) << c.text << "\n" << err;
        EXPECT_NE(err.find(c.problem), std::string::npos) << c.text << "\n" << err;
        EXPECT_NE(err.find(std::string("): ") + c.kept + "; the damaged file is now " + dir + "/settings.json.bad\n"), std::string::npos)
            << c.text << "\n"
            << err;
        EXPECT_EQ(readFile(dir + "/settings.json.bad"), c.text);
        std::filesystem::remove_all(dir);
    }
}

TEST(Settings, AKillInTheMiddleOfSavingLeavesAReadableFile) {
    Folder dirFolder;
    const std::string& dir = dirFolder.path();
    {
        FileSettingsStore s(dir);
        s.set("level", 0);
    }
    for (int round = 0; round < 20; ++round) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            FileSettingsStore s(dir);
            for (int i = 1;; ++i) s.set("level", i);  // saves until killed
        }
        usleep(static_cast<useconds_t>(2000 + round * 500));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        std::string text = readFile(dir + "/settings.json");
        nlohmann::json j;
        ASSERT_NO_THROW(j = nlohmann::json::parse(text)) << "round " << round << ": " << text;
        EXPECT_TRUE(j["level"].is_number_integer());
    }
}

// A file that is there but cannot be read holds the child's progress: the game runs on
// defaults, says so once, and never writes over it, whatever it saves later in the run.
TEST(Settings, AFileThatCannotBeReadIsNeverWrittenOver) {
    const std::string progress = "{\n  \"level\": 7\n}\n";
    struct Case {
        const char* name;
        void (*prepare)(const std::string& dir);  // in the test, before the child starts
        int (*open)(const std::string& dir);      // in the child: opens the store, saves, and says what it read
    };
    const Case cases[] = {
        {"too many open files", [](const std::string&) {},
         [](const std::string& dir) {
             // UBSan's type check opens files the first time it meets a class: it meets this
             // one before the descriptors run out.
             Folder warmFolder;
             const std::string& warm = warmFolder.path();
             { FileSettingsStore first(warm); }
             std::filesystem::remove_all(warm);
             rlim_t old = tf::useUpFileDescriptors();
             FileSettingsStore s(dir);
             tf::restoreFileDescriptors(old);
             s.set("accept", 1);  // the descriptors are back: a save could overwrite now
             return s.getInt("level", 0);
         }},
        {"permission denied", [](const std::string& dir) { tf::lockForAnotherUser(dir + "/settings.json", dir); },
         [](const std::string& dir) {
             if (!tf::becomeAnotherUser()) return 99;
             FileSettingsStore s(dir);
             s.set("accept", 1);
             return s.getInt("level", 0);
         }},
    };
    for (const Case& c : cases) {
        Folder dirFolder;
        const std::string& dir = dirFolder.path();
        std::ofstream(dir + "/settings.json") << progress;
        c.prepare(dir);
        tf::ChildOutcome run = tf::inChild([&] { return c.open(dir); });
        EXPECT_EQ(run.exitCode, 0) << c.name << ": runs on defaults";
        EXPECT_EQ(linesWith(run.err, "cannot read " + dir + "/settings.json"), 1u) << c.name << ": " << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.name << ": " << run.err;
        chmod((dir + "/settings.json").c_str(), 0600);
        EXPECT_EQ(readFile(dir + "/settings.json"), progress) << c.name;
        EXPECT_EQ(othersIn(dir), std::vector<std::string>{}) << c.name;
        std::filesystem::remove_all(dir);
    }
}

// Two copies of the game on one data folder: each save goes through a temporary file of its
// own, so no save fails and no read ever finds an empty or half-written file.
TEST(Settings, TwoProcessesSavingAtOnceNeverBreakTheFile) {
    Folder dirFolder;
    const std::string& dir = dirFolder.path();
    {
        FileSettingsStore s(dir);
        s.set("level", 0);
    }
    auto saver = [&dir](const char* key) {
        return [&dir, key] {
            FileSettingsStore s(dir);
            for (int i = 1; i <= 300; ++i) s.set(key, i);
            return 0;
        };
    };
    int badReads = 0, reads = 0;
    std::string badText;
    {
        // Both savers run while this process keeps reading the file.
        pid_t pa = fork();
        if (pa == 0) _exit(tf::inChild(saver("accept")).err.empty() ? 0 : 1);
        pid_t pb = fork();
        if (pb == 0) _exit(tf::inChild(saver("level")).err.empty() ? 0 : 1);
        int sa = -1, sb = -1;
        bool doneA = false, doneB = false;
        while (!doneA || !doneB) {
            std::string text = readFile(dir + "/settings.json");
            ++reads;
            nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
            if (j.is_discarded() || !j.is_object()) {
                ++badReads;
                badText = text;
            }
            if (!doneA && waitpid(pa, &sa, WNOHANG) == pa) doneA = true;
            if (!doneB && waitpid(pb, &sb, WNOHANG) == pb) doneB = true;
        }
        EXPECT_TRUE(WIFEXITED(sa) && WEXITSTATUS(sa) == 0) << "a save of one copy failed";
        EXPECT_TRUE(WIFEXITED(sb) && WEXITSTATUS(sb) == 0) << "a save of the other copy failed";
    }
    EXPECT_EQ(badReads, 0) << "of " << reads << " reads; one read: '" << badText << "'";
    EXPECT_EQ(othersIn(dir), std::vector<std::string>{}) << "no temporary file is left";
    std::filesystem::remove_all(dir);
}

// A symlink planted where a temporary file could go is never followed.
TEST(Settings, APlantedSymlinkIsNeverWrittenThrough) {
    Folder dirFolder, elsewhereFolder;
    const std::string& dir = dirFolder.path();
    const std::string& elsewhere = elsewhereFolder.path();
    std::string victim = elsewhere + "/precious.txt";
    std::ofstream(victim) << "do not touch";
    std::filesystem::create_symlink(victim, dir + "/settings.json.tmp");
    {
        FileSettingsStore s(dir);
        for (int i = 0; i < 5; ++i) s.set("level", i);
    }
    EXPECT_EQ(readFile(victim), "do not touch");
    EXPECT_TRUE(std::filesystem::is_symlink(dir + "/settings.json.tmp"));
    EXPECT_EQ(FileSettingsStore(dir).getInt("level", -1), 4);
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(elsewhere);
}

// A kill while saving leaves its temporary file behind: the next run clears those of a save
// long gone, never one that may be under way in another copy of the game (nor a symlink).
TEST(Settings, TemporaryFilesACrashLeftAreClearedOnceOld) {
    Folder dirFolder, elsewhereFolder;
    const std::string& dir = dirFolder.path();
    const std::string& elsewhere = elsewhereFolder.path();
    std::ofstream(dir + "/settings.json.tmp-Ab12Cd") << "{\"level\": 1";
    std::ofstream(dir + "/settings.json.tmp-Ef34Gh") << "{\"level\": 2";
    std::ofstream(elsewhere + "/old") << "not ours";
    std::filesystem::create_symlink(elsewhere + "/old", dir + "/settings.json.tmp-Ij56Kl");
    auto twoHoursOld = [](const std::string& path) {  // the link itself, not what it points to
        timespec times[2] = {{time(nullptr) - 7200, 0}, {time(nullptr) - 7200, 0}};
        utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
    };
    twoHoursOld(dir + "/settings.json.tmp-Ab12Cd");
    twoHoursOld(dir + "/settings.json.tmp-Ij56Kl");
    FileSettingsStore s(dir);
    EXPECT_EQ(othersIn(dir), (std::vector<std::string>{"settings.json.tmp-Ef34Gh", "settings.json.tmp-Ij56Kl"}));
    EXPECT_EQ(readFile(elsewhere + "/old"), "not ours");
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(elsewhere);
}

TEST(Settings, EveryDamagedCopyIsKept) {
    Folder dirFolder;
    const std::string& dir = dirFolder.path();
    const std::string damaged[] = {"{first", "[\"second\"]", R"({"level": "third"})", "{fourth"};
    for (const std::string& text : damaged) {
        std::ofstream(dir + "/settings.json") << text;
        testing::internal::CaptureStderr();
        FileSettingsStore s(dir);
        testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(readFile(dir + "/settings.json.bad"), damaged[0]);
    EXPECT_EQ(readFile(dir + "/settings.json.bad.2"), damaged[1]);
    EXPECT_EQ(readFile(dir + "/settings.json.bad.3"), damaged[2]);
    EXPECT_EQ(readFile(dir + "/settings.json.bad.4"), damaged[3]);
    EXPECT_EQ(othersIn(dir).size(), 4u);
    std::filesystem::remove_all(dir);
}

// A full disk: the failure is said once, not once a save; said again only when saving worked
// in between and then fails anew. What could not be saved stays in memory.
TEST(Settings, AFullDiskIsSaidOnceUntilSavingWorksAgain) {
    Folder dirFolder;
    const std::string& dir = dirFolder.path();
    tf::ChildOutcome run = tf::inChild([&] {
        FileSettingsStore s(dir);
        tf::limitFileSize(0);
        for (int i = 1; i <= 20; ++i) s.set("level", i);
        int kept = s.getInt("level", 0);
        tf::limitFileSize(RLIM_INFINITY);
        s.set("level", 21);
        tf::limitFileSize(0);
        for (int i = 22; i <= 30; ++i) s.set("level", i);
        return kept == 20 ? 0 : 1;
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(linesWith(run.err, "could not save " + dir + "/settings.json"), 2u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;
    EXPECT_EQ(FileSettingsStore(dir).getInt("level", 0), 21);
    EXPECT_EQ(othersIn(dir), std::vector<std::string>{}) << "no temporary file is left";
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace dk
