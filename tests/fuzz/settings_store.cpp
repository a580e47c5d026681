// SPDX-License-Identifier: GPL-3.0-or-later
// The settings store on any settings.json: what it keeps is exactly what the file says when the
// file is a JSON object of integers and lists of records, each key once; anything else is kept
// whole as settings.json.bad (nothing the child saved is lost); and what is saved reads back
// the same.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include <nlohmann/json.hpp>

#include "harness.h"
#include "platform/file_settings_store.h"
#include "platform/json_text.h"

namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, int32_t, std::less<>>;

/// A data folder for this process, removed at its end: in memory when the machine has
/// /dev/shm (a save flushes to disk, which a real disk makes slow).
struct DataFolder {
    DataFolder() {
        std::string base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path().string();
        std::string tmpl = base + "/dk-fuzz-settings-XXXXXX";
        if (mkdtemp(tmpl.data())) path = tmpl;
    }
    ~DataFolder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
    std::string path;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// The values when `text` is a clean settings file (one JSON object, each key once, of 32-bit
/// integers and lists of records), else false.
bool cleanValues(const std::string& text, Values& out) {
    nlohmann::json j;
    if (!dk::parseJsonText(text, j, nullptr) || !j.is_object()) return false;
    for (auto& [k, v] : j.items()) {
        if (v.is_array()) {
            for (auto& entry : v)
                if (!entry.is_object()) return false;
            continue;
        }
        if (!v.is_number_integer()) return false;
        if (v.is_number_unsigned() ? v.get<uint64_t>() > INT32_MAX : (v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX))
            return false;
        out[k] = static_cast<int32_t>(v.get<int64_t>());
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using dk::fuzz::require;
    static const DataFolder folder;
    const std::string& dir = folder.path;
    require(!dir.empty(), "a data folder for the run");
    for (auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    std::string text = dk::fuzz::textOf(data, size);
    std::ofstream(dir + "/settings.json", std::ios::binary) << text;

    dk::FileSettingsStore first(dir);
    Values expected;
    if (cleanValues(text, expected)) {
        require(first.values() == expected, "a clean file is read exactly");
        require(!fs::exists(dir + "/settings.json.bad"), "a clean file is not moved aside");
        require(readFile(dir + "/settings.json") == text, "opening a clean file leaves it as it is");
    } else {
        require(readFile(dir + "/settings.json.bad") == text, "a damaged file is kept whole as settings.json.bad");
    }

    // What is saved reads back the same, from a fresh store as from a later run.
    first.set("fuzz-check", 7);
    dk::FileSettingsStore second(dir);
    require(second.values() == first.values(), "what is saved reads back the same");
    require(!fs::exists(dir + "/settings.json.bad.2"), "a file the store wrote is never damaged");
    for (auto& e : fs::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        require(name == "settings.json" || name == "settings.json.bad", "no temporary file is left", name);
    }
    return 0;
}
