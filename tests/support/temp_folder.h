// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh folder of a test's own under $TMPDIR (else /tmp), removed with all it holds when it
// goes out of scope, so a test run leaves nothing behind in the temporary folder. Its name
// starts with dk-, which the run's check of the temporary folder looks for.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace dk::testing_support {

/// A fresh folder `prefix`XXXXXX under $TMPDIR (else /tmp), for a test that removes it itself;
/// "" when none could be made. `prefix` must start with "dk-".
inline std::string makeTempFolder(const std::string& prefix) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + prefix + "XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    return mkdtemp(name.data()) ? std::string(name.data()) : std::string();
}

class TempFolder {
public:
    /// `prefix` must start with "dk-".
    explicit TempFolder(const std::string& prefix = "dk-test-") : m_path(makeTempFolder(prefix)) {}
    ~TempFolder() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// "" when no folder could be made.
    const std::string& path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

}  // namespace dk::testing_support
