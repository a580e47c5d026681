// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A failure that repeats (every save while the disk is full) is said once on stderr, and again
// only when it comes back after things worked in between.

#include <cstdio>
#include <string>

namespace dk {

class FailureNotice {
public:
    /// Prints `line` on stderr, unless the latest outcome was a failure already.
    void failed(const std::string& line) {
        if (!m_failing) std::fprintf(stderr, "%s\n", line.c_str());
        m_failing = true;
    }
    void succeeded() { m_failing = false; }
    bool failing() const { return m_failing; }

private:
    bool m_failing = false;
};

}  // namespace dk
