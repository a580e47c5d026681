// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The folder of a play or a monkey run without --data-dir: a fresh one under $TMPDIR, so the
// run starts as a first run, and gone when the run ends: at its end, on Ctrl-C, SIGTERM or
// SIGHUP, and, for a run that could not clean up after itself (SIGKILL, a crash), at the start
// of a later run. A run holds its folder locked while it lasts, so no later run sweeps a
// folder that is still in use.

#include <string>

namespace dk {

class TempDataDir {
public:
    /// Sweeps stale folders of earlier runs, then makes this run's; path() is "" when none
    /// could be made.
    TempDataDir();
    ~TempDataDir();
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::string& path() const { return m_path; }

private:
    std::string m_path;
    int m_lock = -1;  ///< the folder, open and locked for the run
    bool m_signals = false;
};

/// Removes the run folders (makeTempDataDir's) in `base` that no run holds and that are older
/// than `minAgeSeconds` (a folder just made may not be locked yet). Returns how many went.
int sweepStaleTempDataDirs(const std::string& base, double minAgeSeconds = 60);

/// The folder run folders are made in: $TMPDIR, else /tmp.
std::string tempBase();

}  // namespace dk
