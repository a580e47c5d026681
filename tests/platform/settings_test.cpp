// The settings file: values survive a reopen, a crash while saving never leaves a broken file,
// damaged files start from defaults and keep what could be read.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/file_settings_store.h"

namespace dk {
namespace {

std::string tempFolder() {
    char tpl[] = "/tmp/dk-settings-XXXXXX";
    return mkdtemp(tpl);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(Settings, ValuesSurviveAReopen) {
    std::string dir = tempFolder();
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
    struct Case { const char* text; int accept; int level; };
    const Case cases[] = {
        {"{not json", 0, 0},
        {R"({"accept": 1, "level": "high"})", 1, 0},
        {R"({"accept": 1.5, "level": 4})", 0, 4},
        {R"([1, 2, 3])", 0, 0},
        {R"({"accept": 99999999999})", 0, 0},
    };
    for (auto& c : cases) {
        std::string dir = tempFolder();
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

TEST(Settings, AKillInTheMiddleOfSavingLeavesAReadableFile) {
    std::string dir = tempFolder();
    { FileSettingsStore s(dir); s.set("level", 0); }
    for (int round = 0; round < 20; ++round) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            FileSettingsStore s(dir);
            for (int i = 1;; ++i) s.set("level", i);  // saves until killed
        }
        usleep(2000 + round * 500);
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        std::string text = readFile(dir + "/settings.json");
        nlohmann::json j;
        ASSERT_NO_THROW(j = nlohmann::json::parse(text)) << "round " << round << ": " << text;
        EXPECT_TRUE(j["level"].is_number_integer());
    }
}

}  // namespace
}  // namespace dk
