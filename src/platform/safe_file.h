// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small files the game keeps across runs (its settings, the front end's config), read and
// replaced so that nothing is lost: a file that cannot be read is told apart from one that is
// not there yet, and a save leaves the old file or the new one whole, whatever happens while it
// runs (a crash, a full disk, a second copy of the game saving into the same folder).

#include <string>
#include <string_view>

namespace dk {

enum class ReadOutcome {
    Read,     ///< the whole file is in `text`
    Missing,  ///< no such file (nor the folder it would be in): a first run
    Failed,   ///< there is something, but it cannot be read (permissions, I/O error, a folder...)
};

/// Reads all of `path`; on Failed, `error` says why. Every file the game reads comes through
/// here: only a regular file is read (a named pipe would block the start for ever, a device
/// may never end), and one longer than `maxBytes` is not one of ours: both fail. A link to
/// nothing fails too rather than passing for a first run, so nothing is written in its place.
ReadOutcome readWholeFile(const std::string& path, std::string& text, std::string* error, size_t maxBytes = 1 << 24);

/// The first `maxBytes` of `path` (all of it when shorter), with the same checks: for a reader
/// that needs only the head of a file (a sound's length).
ReadOutcome readFileHead(const std::string& path, std::string& text, std::string* error, size_t maxBytes);

/// Writes `data` to a temporary file of its own beside `path` (a fresh name, created
/// exclusively, so never through a symlink and never one another process is writing), flushes
/// it to disk, renames it over `path` and flushes the folder. On failure the temporary file is
/// removed, `path` is as it was, and `error` says what failed.
bool replaceFile(const std::string& path, std::string_view data, std::string* error);

/// Makes `folder` and its parents (mode 0700 for the new ones); false when it is not there after.
bool makeFolders(const std::string& folder);

/// Removes temporary files of replaceFile() for `path` that a crash left behind, once they are
/// older than `minAgeSeconds` (younger ones may belong to a save running in another process).
void removeStaleTemporaries(const std::string& path, double minAgeSeconds);

/// Moves a damaged `path` aside to `path`.bad, or .bad.2, .bad.3... (the first free name), so
/// that no earlier damaged copy is ever replaced. Returns the new name, "" when it could not move.
std::string moveAside(const std::string& path);

}  // namespace dk
