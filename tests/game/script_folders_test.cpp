// SPDX-License-Identifier: GPL-3.0-or-later
// Every folder of scripts is found by the build and registers exactly the classes its headers
// name with DK_SCRIPT_NAME: none is left out (a folder the build missed, a class declared and
// never registered), none registered from another folder's file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "game/register_scripts.h"
#include "platform/script_registry.h"

namespace dk {
namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string>;

/// The classes each folder of src/ names with DK_SCRIPT_NAME in its headers (by bare name, as
/// the registry knows them), read from the source tree.
std::map<std::string, Names> declaredByFolder() {
    std::map<std::string, Names> out;
    const std::string marker = "DK_SCRIPT_NAME(dk::";
    for (const auto& folder : fs::directory_iterator(DK_SOURCE_DIR "/src")) {
        if (!folder.is_directory()) continue;
        for (const auto& file : fs::recursive_directory_iterator(folder.path())) {
            if (file.path().extension() != ".h") continue;
            std::ifstream in(file.path());
            for (std::string line; std::getline(in, line);) {
                if (line.rfind(marker, 0) != 0) continue;
                std::string name = line.substr(marker.size(), line.find(')') - marker.size());
                if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
                out[folder.path().filename().string()].insert(name);
            }
        }
    }
    return out;
}

Names namesIn(const ScriptRegistry& registry) {
    Names out;
    for (const ScriptClass* c : registry.all()) out.insert(c->name);
    return out;
}

TEST(ScriptFolders, EachFolderRegistersTheClassesItsHeadersName) {
    std::map<std::string, Names> declared = declaredByFolder();
    ASSERT_TRUE(declared.count("shell")) << "no DK_SCRIPT_NAME found under " DK_SOURCE_DIR "/src";
    Names found;
    for (const ScriptFolder& folder : scriptFolders()) {
        SCOPED_TRACE(folder.name);
        found.insert(folder.name);
        EXPECT_TRUE(fs::exists(std::string(DK_SOURCE_DIR "/src/") + folder.name + "/register_" + folder.name + ".cpp"));
        ScriptRegistry registry;
        folder.add(registry);
        EXPECT_EQ(namesIn(registry), declared[folder.name]);
    }
    // A folder whose headers declare scripts but that the build did not find as a folder of
    // scripts (no register_<folder>.cpp): its classes would be missing from every scene.
    for (const auto& [folder, names] : declared)
        EXPECT_TRUE(found.count(folder)) << "src/" << folder << " declares " << *names.begin() << " but has no register_" << folder
                                         << ".cpp";
}

TEST(ScriptFolders, RegisterAllScriptsIsEveryFolderOnce) {
    ScriptRegistry all;
    registerAllScripts(all);  // a class in two folders would throw here
    Names expected;
    for (const ScriptFolder& folder : scriptFolders()) {
        ScriptRegistry one;
        folder.add(one);
        Names names = namesIn(one);
        expected.insert(names.begin(), names.end());
    }
    EXPECT_EQ(namesIn(all), expected);
    EXPECT_GE(scriptFolders().size(), 6u);
}

}  // namespace
}  // namespace dk
