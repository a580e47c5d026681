// SPDX-License-Identifier: GPL-3.0-or-later
// Where the data and the preferences go, from the environment (XDG base-directory rules).
#include <gtest/gtest.h>

#include "platform/xdg_folders.h"

namespace dk {
namespace {

// Runs both folder functions over one table of environments passed in as values, so the result
// does not depend on the machine's own variables. A variable counts only if it holds an absolute
// path; otherwise the folder is placed under the home folder, and without an absolute home both
// functions give the same relative name. Data and config are decided separately, as the "one of
// each" case shows.
TEST(XdgFolders, AbsoluteVariablesWinAndTheRestFallBackToHome) {
    using S = std::optional<std::string>;
    struct Case {
        const char* name;
        // Filled in the order home, data, config; {} stands for an unset variable.
        XdgEnvironment env;
        const char* data;
        const char* config;
    } cases[] = {
        {"both set", {S("/home/kim"), S("/xdg/data"), S("/xdg/config")}, "/xdg/data/drink-kitchen", "/xdg/config/drink-kitchen"},
        {"neither set", {S("/home/kim"), {}, {}}, "/home/kim/.local/share/drink-kitchen", "/home/kim/.config/drink-kitchen"},
        {"empty", {S("/home/kim"), S(""), S("")}, "/home/kim/.local/share/drink-kitchen", "/home/kim/.config/drink-kitchen"},
        {"relative", {S("/home/kim"), S("data"), S("./config")}, "/home/kim/.local/share/drink-kitchen", "/home/kim/.config/drink-kitchen"},
        {"one of each",
         {S("/home/kim"), S("rel/data"), S("/xdg/config")},
         "/home/kim/.local/share/drink-kitchen",
         "/xdg/config/drink-kitchen"},
        {"no home", {{}, S("/xdg/data"), {}}, "/xdg/data/drink-kitchen", "drink-kitchen-data"},
        {"relative home", {S("home"), {}, {}}, "drink-kitchen-data", "drink-kitchen-data"},
        {"nothing at all", {{}, {}, {}}, "drink-kitchen-data", "drink-kitchen-data"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(xdgDataFolder(c.env), c.data) << c.name;
        EXPECT_EQ(xdgConfigFolder(c.env), c.config) << c.name;
    }
}

}  // namespace
}  // namespace dk
