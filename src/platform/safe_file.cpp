// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace dk {

namespace {

// Reads small files with a limit on their length, and replaces them so that the old contents stay
// in place until the new ones are complete. Both readers go through readRegularFile, which opens
// the path, checks the open descriptor and then reads, sorting the result into Read, Missing or
// Failed. replaceFile names its temporary from the path, this mark and six generated characters;
// removeStaleTemporaries recognises leftovers by the same pattern, so the two must change
// together. Nothing is kept between calls.
const char* kTempMark = ".tmp-";

// The folder part, which replaceFile flushes and removeStaleTemporaries scans: "/a/b.json" gives
// "/a", "/b.json" gives "/" and a bare "b.json" gives ".".
std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string say(const char* what, const std::string& path, int err) { return std::string(what) + " " + path + ": " + std::strerror(err); }

// write() may take fewer bytes than asked, so the loop resumes at `done`, and a call interrupted
// by a signal is repeated. On false, errno still holds the cause for the caller.
bool writeAll(int fd, std::string_view data) {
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

/// What a path that is not a regular file is, for the message.
std::string notAFile(mode_t mode) {
    if (S_ISDIR(mode)) return std::strerror(EISDIR);
    const char* kind = "not a plain file";
    if (S_ISFIFO(mode)) kind = "a named pipe";
    else if (S_ISCHR(mode)) kind = "a character device";
    else if (S_ISBLK(mode)) kind = "a block device";
    else if (S_ISSOCK(mode)) kind = "a socket";
    return std::string("not a regular file (") + kind + ")";
}

/// Where `path` points when it is a link whose target is missing; "" otherwise.
std::string danglingTarget(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return "";
    std::vector<char> target(4096);
    ssize_t n = ::readlink(path.c_str(), target.data(), target.size() - 1);
    // readlink() adds no terminator, so the string is built from its length. The "?" keeps the
    // result non-empty when the target cannot be read, so the caller still reports a link instead
    // of a missing file.
    return n > 0 ? std::string(target.data(), static_cast<size_t>(n)) : "?";
}

ReadOutcome readRegularFile(const std::string& path, std::string& text, std::string* error, size_t maxBytes, bool headOnly) {
    text.clear();
    auto failed = [&](const std::string& why, int fd) {
        if (error) *error = why;
        if (fd >= 0) ::close(fd);
        text.clear();
        return ReadOutcome::Failed;
    };
    // Not blocking: opening a named pipe would wait for a writer that never comes.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // Saved first because danglingTarget() makes system calls that can change errno.
        int err = errno;
        if (err == ENOENT) {
            std::string target = danglingTarget(path);
            if (!target.empty()) return failed("a link to " + target + ", which is not there", -1);
        }
        // A folder on the way that is a file: no file can be there either.
        if (err == ENOENT || err == ENOTDIR) return ReadOutcome::Missing;
        return failed(std::strerror(err), -1);
    }
    struct stat st;
    // The checks look at the open descriptor, not the path, so they hold for the very file that is
    // read even if the name is given to another meanwhile.
    if (::fstat(fd, &st) != 0) return failed(std::strerror(errno), fd);
    if (!S_ISREG(st.st_mode)) return failed(notAFile(st.st_mode), fd);
    std::string tooLong = "longer than " + std::to_string(maxBytes) + " bytes";
    if (!headOnly && static_cast<uint64_t>(st.st_size) > maxBytes) return failed(tooLong, fd);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    char buf[8192];
    for (;;) {
        // For a head, the request shrinks to what is left: with maxBytes 10000 and full reads it
        // asks for 8192, then 1808, then 0, which ends the loop without an error.
        size_t want = headOnly ? std::min(sizeof buf, maxBytes - text.size()) : sizeof buf;
        if (want == 0) break;
        ssize_t n = ::read(fd, buf, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failed(std::strerror(errno), fd);
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
        // The size may grow while it is read (a file still being written).
        if (text.size() > maxBytes) return failed(tooLong, fd);
    }
    ::close(fd);
    return ReadOutcome::Read;
}

}  // namespace

ReadOutcome readWholeFile(const std::string& path, std::string& text, std::string* error, size_t maxBytes) {
    return readRegularFile(path, text, error, maxBytes, false);
}

ReadOutcome readFileHead(const std::string& path, std::string& text, std::string* error, size_t maxBytes) {
    return readRegularFile(path, text, error, maxBytes, true);
}

bool replaceFile(const std::string& path, std::string_view data, std::string* error) {
    std::string tmpl = path + kTempMark + "XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    // mkostemp opens with O_CREAT | O_EXCL: an existing name (a planted symlink included) is
    // never opened, a fresh one is tried instead.
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = say("cannot create a file beside", path, errno);
        return false;
    }
    std::string tmp = name.data();
    const char* failed = nullptr;
    const std::string* about = &tmp;
    int err = 0;
    if (!writeAll(fd, data)) failed = "cannot write";
    else if (::fsync(fd) != 0) failed = "cannot flush";
    // errno is taken before close() and unlink() can overwrite it. close() runs in either case,
    // and its own error counts when nothing failed earlier.
    if (failed) err = errno;
    if (::close(fd) != 0 && !failed) {
        failed = "cannot close";
        err = errno;
    }
    if (!failed && std::rename(tmp.c_str(), path.c_str()) != 0) {
        failed = "cannot rename a new copy over";
        about = &path;
        err = errno;
    }
    if (failed) {
        ::unlink(tmp.c_str());
        if (error) *error = say(failed, *about, err);
        return false;
    }
    // The rename itself reaches the disk only with the folder.
    int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// "a/b" makes "a" and then "a/b"; starting at 1 skips a leading slash. mkdir() results are ignored
// because existing folders fail too, and the final stat() decides, accepting a link to a folder.
bool makeFolders(const std::string& folder) {
    for (size_t i = 1; i <= folder.size(); ++i)
        if (i == folder.size() || folder[i] == '/') ::mkdir(folder.substr(0, i).c_str(), 0700);
    struct stat st;
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void removeStaleTemporaries(const std::string& path, double minAgeSeconds) {
    std::string folder = folderOf(path);
    std::string prefix = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1) + kTempMark;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    std::time_t now = std::time(nullptr);
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        // For "/d/s.json" the prefix is "s.json.tmp-", and the exact length plus six keeps out
        // longer or shorter names that merely begin alike.
        if (name.size() != prefix.size() + 6 || name.rfind(prefix, 0) != 0) continue;
        std::string full = folder + "/" + name;
        struct stat st;
        if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (std::difftime(now, st.st_mtime) >= minAgeSeconds) ::unlink(full.c_str());
    }
    ::closedir(dir);
}

std::string moveAside(const std::string& path) {
    for (int n = 1; n <= 1000; ++n) {
        std::string aside = path + ".bad" + (n == 1 ? "" : "." + std::to_string(n));
        // A hard link never replaces what is there; a rename would.
        if (::link(path.c_str(), aside.c_str()) == 0) {
            ::unlink(path.c_str());
            return aside;
        }
        if (errno == EEXIST) continue;
        // A file system without hard links: rename, but only onto a free name.
        struct stat st;
        if (::lstat(aside.c_str(), &st) == 0) continue;
        // errno now comes from lstat(): ENOENT means the name is free, while another error leaves
        // that unknown, and the file stays where it is.
        if (errno == ENOENT && std::rename(path.c_str(), aside.c_str()) == 0) return aside;
        return "";
    }
    return "";
}

}  // namespace dk
