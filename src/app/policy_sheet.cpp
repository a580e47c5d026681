// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/policy_sheet.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/translation.h"

namespace dk {

namespace {
// stat() follows symbolic links, so a link to a regular file counts; a directory or a missing path
// does not.
bool isFile(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

std::vector<std::string> textParagraphs(std::string_view text) {
    std::vector<std::string> out;
    std::string current;
    auto finish = [&] {
        while (!current.empty() && current.back() == ' ') current.pop_back();
        if (!current.empty()) out.push_back(current);
        current.clear();
    };
    size_t start = 0;
    // With `<=` an empty text, or the end after a final newline, still gets one pass as an empty
    // line. For "a\n" start goes 0, 2, 3 and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(start, end - start));
        for (char& c : line)
            if (c == '\r' || c == '\t') c = ' ';
        size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos) {
            finish();
        } else {
            size_t last = line.find_last_not_of(' ');
            if (!current.empty()) current += ' ';
            current += line.substr(first, last - first + 1);
        }
        start = end + 1;
    }
    // The last paragraph often has no blank line after it, so it is still in `current` here.
    finish();
    return out;
}

std::string findPolicyCopy(const std::string& exePath) {
    auto slash = exePath.rfind('/');
    // A path without a slash is taken as relative to the working directory; "/usr/bin/x" gives
    // "/usr/bin".
    std::string dir = slash == std::string::npos ? "." : exePath.substr(0, slash);
    for (std::string p : {
             dir + "/../share/drink-kitchen/privacy-policy.txt",
#ifdef DK_SOURCE_ASSETS
             std::string(DK_SOURCE_ASSETS "/../packaging/privacy-policy.txt"),
#endif
         })
        if (isFile(p)) return p;
    return "";
}

bool PolicySheet::show(const std::string& address) {
    std::ifstream in(m_file, std::ios::binary);
    std::ostringstream ss;
    if (in) ss << in.rdbuf();
    std::vector<std::string> paragraphs = textParagraphs(ss.str());
    // A file that opens but holds only blanks is caught by the second test. Leaving here changes
    // no member.
    if (!in || paragraphs.empty()) {
        std::fprintf(stderr, "drink-kitchen: no copy of the privacy policy to show (%s); it is at %s\n",
                     m_file.empty() ? "not installed" : m_file.c_str(), address.c_str());
        return false;
    }
    // tr() gets the joined paragraph, so changing how textParagraphs() joins or trims changes the
    // text looked up.
    m_title = tr(paragraphs.front());
    m_body.clear();
    // Each paragraph brings its own blank line, which also sets off the address; a title-only copy
    // leaves just the address.
    for (size_t i = 1; i < paragraphs.size(); ++i) m_body += tr(paragraphs[i]) + "\n\n";
    m_body += address;
    m_visible = true;
    return true;
}

}  // namespace dk
