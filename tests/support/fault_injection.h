// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Faults a test provokes on purpose: a full disk, no free file descriptor, a file that belongs
// to somebody else. Each is set up inside a child process of its own (inChild), so the test
// program itself is never left short of anything or running as another user.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace dk::testing_faults {

struct ChildOutcome {
    int exitCode = -1;  ///< -1 when the child did not exit by itself (a crash, a signal)
    std::string err;    ///< everything it wrote on stderr
};

/// Runs `body` in a forked copy of this process; its return value is the child's exit code.
/// Its stderr comes back through a pipe (a file would itself be cut by limitFileSize()).
inline ChildOutcome inChild(const std::function<int()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], 2);
        close(fds[1]);
        int rc = body();
        std::fflush(nullptr);
        _exit(rc);
    }
    close(fds[1]);
    ChildOutcome out;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) != 0;) {
        if (n > 0) out.err.append(buf, static_cast<size_t>(n));
        else if (errno != EINTR) break;
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

/// Files this process writes can grow to `bytes` at most: every write past it fails as on a
/// full disk (EFBIG; the signal that comes with it is ignored). RLIM_INFINITY lifts it.
inline void limitFileSize(rlim_t bytes) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit r{};
    getrlimit(RLIMIT_FSIZE, &r);
    r.rlim_cur = bytes == RLIM_INFINITY ? r.rlim_max : bytes;
    setrlimit(RLIMIT_FSIZE, &r);
}

/// The next open() of this process fails with "too many open files"; returns the old limit.
inline rlim_t useUpFileDescriptors() {
    rlimit r{};
    getrlimit(RLIMIT_NOFILE, &r);
    rlim_t old = r.rlim_cur;
    int lowestFree = dup(0);
    close(lowestFree);
    r.rlim_cur = static_cast<rlim_t>(lowestFree);
    setrlimit(RLIMIT_NOFILE, &r);
    return old;
}

inline void restoreFileDescriptors(rlim_t old) {
    rlimit r{};
    getrlimit(RLIMIT_NOFILE, &r);
    r.rlim_cur = old;
    setrlimit(RLIMIT_NOFILE, &r);
}

/// Makes `file` unreadable for a child that calls becomeAnotherUser(), while its folder stays
/// open to it (as a data folder is to the game that owns it).
inline void lockForAnotherUser(const std::string& file, const std::string& folder) {
    chmod(file.c_str(), 0);
    chmod(folder.c_str(), 0777);
}

/// In a child: a user the locked file does not let in. Root reads everything, so root becomes
/// nobody; anyone else is shut out by the permissions already.
inline bool becomeAnotherUser() {
    if (geteuid() != 0) return true;
    return setgid(65534) == 0 && setuid(65534) == 0;
}

}  // namespace dk::testing_faults
