// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/temp_data_dir.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

#if !defined(__EMSCRIPTEN__)
#include <sys/syscall.h>
#endif

#include "app/play/play_runner.h"

namespace dk {

namespace {

#if !defined(__EMSCRIPTEN__)
constexpr const char* kRunPrefix = "drink-kitchen-play-";

// What a signal handler may use must be ready before the signal comes and cannot be handed to
// it: the folder's path is kept here, process-wide as signals are, for the one run at a time.
char g_removeOnSignal[4096];
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction g_before[3];

/// Removes `path` and the files in it with calls a signal handler may make (no allocation, no
/// stdio): the folder's entries read straight from the kernel.
void removeFolderFromHandler(const char* path) {
    int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0) {
        alignas(8) char buf[4096];
        // Entries removed while the folder is read may shift the rest: read it again until a
        // pass finds nothing more to remove.
        for (int pass = 0; pass < 4; ++pass) {
            bool removed = false;
            ::lseek(fd, 0, SEEK_SET);
            for (long n; (n = ::syscall(SYS_getdents64, fd, buf, sizeof buf)) > 0;) {
                for (long at = 0; at < n;) {
                    unsigned short length;  // struct linux_dirent64: ino, off, reclen, type, name
                    std::memcpy(&length, buf + at + 16, sizeof length);
                    const char* name = buf + at + 19;
                    if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0)
                        removed |= ::unlinkat(fd, name, 0) == 0 || ::unlinkat(fd, name, AT_REMOVEDIR) == 0;
                    at += length;
                }
            }
            if (!removed) break;
        }
        ::close(fd);
    }
    ::rmdir(path);
}

void onEndingSignal(int signal) {
    if (g_removeOnSignal[0]) removeFolderFromHandler(g_removeOnSignal);
    // Then end as the signal would have ended the run, so the shell sees it (130 after Ctrl-C).
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

/// Sets the handlers; a signal the run was started ignoring (nohup) stays ignored.
void removeOnSignals(const std::string& path) {
    if (path.size() >= sizeof g_removeOnSignal) return;
    std::memcpy(g_removeOnSignal, path.c_str(), path.size() + 1);
    for (size_t i = 0; i < std::size(kSignals); ++i) {
        struct sigaction now {};
        sigaction(kSignals[i], nullptr, &g_before[i]);
        if (g_before[i].sa_handler == SIG_IGN) continue;
        now.sa_handler = onEndingSignal;
        sigemptyset(&now.sa_mask);
        for (int s : kSignals) sigaddset(&now.sa_mask, s);  // one cleanup at a time
        sigaction(kSignals[i], &now, nullptr);
    }
}

void keepOnSignals() {
    for (size_t i = 0; i < std::size(kSignals); ++i)
        if (g_before[i].sa_handler != SIG_IGN) sigaction(kSignals[i], &g_before[i], nullptr);
    g_removeOnSignal[0] = '\0';
}
#endif

}  // namespace

std::string tempBase() {
    const char* base = std::getenv("TMPDIR");
    return base && *base ? base : "/tmp";
}

int sweepStaleTempDataDirs(const std::string& base, double minAgeSeconds) {
    int swept = 0;
#if !defined(__EMSCRIPTEN__)
    // Under node there is no lock to tell a live run's folder from a stale one: nothing is swept.
    DIR* dir = ::opendir(base.c_str());
    if (!dir) return 0;
    std::time_t now = std::time(nullptr);
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (name.rfind(kRunPrefix, 0) != 0) continue;
        std::string path = base + "/" + name;
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) continue;
        if (std::difftime(now, st.st_mtime) < minAgeSeconds) continue;
        int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        // A run holds its folder locked while it lasts: a folder no one holds is a dead run's.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            removeTempDataDir(path);
            ++swept;
        }
        ::close(fd);
    }
    ::closedir(dir);
#else
    (void)base;
    (void)minAgeSeconds;
#endif
    return swept;
}

TempDataDir::TempDataDir() {
    sweepStaleTempDataDirs(tempBase());
    m_path = makeTempDataDir();
    if (m_path.empty()) return;
#if !defined(__EMSCRIPTEN__)
    m_lock = ::open(m_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_lock >= 0) ::flock(m_lock, LOCK_SH);
    removeOnSignals(m_path);
    m_signals = true;
#endif
}

TempDataDir::~TempDataDir() {
#if !defined(__EMSCRIPTEN__)
    if (m_signals) keepOnSignals();
#endif
    if (!m_path.empty()) removeTempDataDir(m_path);
    if (m_lock >= 0) ::close(m_lock);
}

}  // namespace dk
