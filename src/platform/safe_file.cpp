// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace dk {

namespace {

// Reads, replaces and sets aside small files through POSIX calls. A replacement is written and
// flushed under a temporary name in the target's own folder, then renamed over the target, which
// keeps the rename within one folder. The mark below ties two functions together: replaceFile()
// puts it in the temporary names, and removeStaleTemporaries() recognises leftovers by it, so both
// must agree on the name's shape.
const char* kTempMark = ".tmp-";

std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    // For "/a" the part before the slash is empty, so the root is named outright; "a/b" gives "a".
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string say(const char* what, const std::string& path, int err) { return std::string(what) + " " + path + ": " + std::strerror(err); }

bool writeAll(int fd, std::string_view data) {
    size_t done = 0;
    while (done < data.size()) {
        // write() may take only part of the data: if it accepts 4096 of 10000 bytes, the next turn
        // starts at offset 4096 with 5904 left.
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

ReadOutcome readWholeFile(const std::string& path, std::string& text, std::string* error, size_t maxBytes) {
    text.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A folder on the way that is a file: no file can be there either.
        if (errno == ENOENT || errno == ENOTDIR) return ReadOutcome::Missing;
        if (error) *error = std::strerror(errno);
        return ReadOutcome::Failed;
    }
    char buf[8192];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            if (error) *error = std::strerror(errno);
            ::close(fd);
            text.clear();
            return ReadOutcome::Failed;
        }
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
        // Checked after each block, so an endless file stops at most one buffer past the limit;
        // exactly maxBytes still passes. The text is emptied on failure so that no partial content
        // reaches the caller.
        if (text.size() > maxBytes) {
            if (error) *error = "longer than " + std::to_string(maxBytes) + " bytes";
            ::close(fd);
            text.clear();
            return ReadOutcome::Failed;
        }
    }
    ::close(fd);
    return ReadOutcome::Read;
}

bool replaceFile(const std::string& path, std::string_view data, std::string* error) {
    std::string tmpl = path + kTempMark + "XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    // mkostemp() fills in the X characters in place, so it needs a writable, terminated buffer.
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
    // Saved at once, because the close() below may overwrite errno.
    if (failed) err = errno;
    // The descriptor is closed even after a failure, but a close error is reported only when
    // nothing failed earlier.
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
    // The new content is already in place here, so failing to open or flush the folder does not
    // turn the result into a failure.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool makeFolders(const std::string& folder) {
    // For "a/b" this tries "a", then "a/b". The mkdir() results are ignored since a folder that
    // exists also gives an error; the stat() at the end decides. Starting at 1 skips a leading
    // slash.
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
        // Six is the number of characters mkostemp() fills in: for "s.json" the prefix has 11
        // characters, so a match has 17.
        if (name.size() != prefix.size() + 6 || name.rfind(prefix, 0) != 0) continue;
        std::string full = folder + "/" + name;
        struct stat st;
        // lstat() does not follow symlinks, so a link with a matching name is left alone.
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
        // errno here comes from lstat(): only a name known to be absent is used, and another error
        // gives up.
        if (errno == ENOENT && std::rename(path.c_str(), aside.c_str()) == 0) return aside;
        return "";
    }
    return "";
}

}  // namespace dk
