#include "platform/file_settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace dk {

namespace {
void makeFolders(const std::string& path) {
    std::string cur;
    for (size_t i = 0; i < path.size(); ++i) {
        cur += path[i];
        if ((path[i] == '/' && i > 0) || i + 1 == path.size()) mkdir(cur.c_str(), 0700);
    }
}

bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

std::string FileSettingsStore::defaultFolder() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/drink-kitchen";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/drink-kitchen";
    return "drink-kitchen-data";
}

FileSettingsStore::FileSettingsStore(std::string folder) : m_folder(std::move(folder)) {
    makeFolders(m_folder);
    m_path = m_folder + "/settings.json";
    std::ifstream in(m_path, std::ios::binary);
    if (!in) return;  // first run
    std::stringstream ss;
    ss << in.rdbuf();
    in.close();
    bool bad = false;
    try {
        auto j = nlohmann::json::parse(ss.str());
        if (!j.is_object()) throw std::runtime_error("not an object");
        for (auto& [k, v] : j.items()) {
            if (v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX)
                m_values[k] = v.get<int32_t>();
            else
                bad = true;
        }
    } catch (const std::exception&) {
        bad = true;
    }
    if (bad) {
        std::string aside = m_path + ".bad";
        std::rename(m_path.c_str(), aside.c_str());
        std::fprintf(stderr, "settings: %s was damaged; kept what could be read, moved it to %s\n", m_path.c_str(),
                     aside.c_str());
        save();
    }
}

std::optional<int32_t> FileSettingsStore::get(std::string_view key) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::nullopt;
    return it->second;
}

void FileSettingsStore::set(std::string_view key, int32_t value) {
    m_values[std::string(key)] = value;
    if (!save()) std::fprintf(stderr, "settings: could not save %s: %s\n", m_path.c_str(), std::strerror(errno));
}

bool FileSettingsStore::save() const {
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : m_values) j[k] = v;
    std::string data = j.dump(2) + "\n";
    std::string tmp = m_path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(tmp.c_str(), m_path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    int dir = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace dk
