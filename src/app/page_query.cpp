// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/page_query.h"

#include <cerrno>
#include <cstdlib>

namespace dk {

namespace {

// Reads the query in one pass from left to right. Each part between '&' signs is split at its
// first '=', both halves are decoded, and the name picks the check the value must pass. A value
// that fails leaves its option as it was, adds a phrase to the problems, and the parse goes on.
// Parts apply in order, so of two good `scene` values the last one stands.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// Form-style decoding: '+' is a space, %XX a byte; a broken escape stays as written.
std::string decode(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && hexDigit(s[i + 1]) >= 0 && hexDigit(s[i + 2]) >= 0) {
            // "%2F" gives 2 * 16 + 15 = 47, which is '/'. The step of 2 passes the digits; the
            // loop's own ++i passes the '%'.
            out += static_cast<char>(hexDigit(s[i + 1]) * 16 + hexDigit(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

/// Whole decimal numbers only: no sign, no spaces, no trailing text.
bool parseDecimal(const std::string& s, unsigned long long max, unsigned long long& out) {
    // 20 digits is the length of the largest 64-bit number, 18446744073709551615. Leading zeros
    // count towards it.
    if (s.empty() || s.size() > 20) return false;
    // strtoull would itself take leading spaces and a sign, and turn "-1" into a huge number, so
    // anything but digits is refused first.
    for (char c : s)
        if (c < '0' || c > '9') return false;
    // strtoull sets errno on overflow but does not clear it on success. Its overflow result equals
    // UINT64_MAX, which `out <= max` alone would let through for `seed`.
    errno = 0;
    out = std::strtoull(s.c_str(), nullptr, 10);
    return errno == 0 && out <= max;
}

void addProblem(std::string* problems, const std::string& text) {
    if (!problems) return;
    if (!problems->empty()) *problems += "; ";
    *problems += text;
}

}  // namespace

PageOptions parsePageQuery(std::string_view query, std::string* problems) {
    if (problems) problems->clear();
    PageOptions o;
    if (!query.empty() && query[0] == '?') query.remove_prefix(1);
    while (!query.empty()) {
        size_t amp = query.find('&');
        std::string_view part = query.substr(0, amp);
        // Moved on before the part is looked at, so skipping an empty part ("a=1&&b=2") still
        // makes progress.
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        if (part.empty()) continue;
        size_t eq = part.find('=');
        // Without '=' the whole part is the name and the value is empty, which is how a bare
        // `kiosk` or `tap` switches on. Decoding comes after the splitting, so %26 and %3D can
        // stand inside a value.
        std::string name = decode(part.substr(0, eq));
        std::string value = eq == std::string_view::npos ? "" : decode(part.substr(eq + 1));
        unsigned long long n = 0;
        if (name == "kiosk") {
            if (value == "1" || value == "true" || value.empty()) o.kiosk = true;
            else if (value == "0" || value == "false") o.kiosk = false;
            else addProblem(problems, "kiosk must be 1 or 0, not '" + value + "'");
        } else if (name == "access") {
            if (value == "switch" || value == "pointer") o.access.mode = value == "switch" ? AccessMode::Switch : AccessMode::Pointer;
            else addProblem(problems, "access must be pointer or switch, not '" + value + "'");
        } else if (name == "scan") {
            char* end = nullptr;
            double s = std::strtod(value.c_str(), &end);
            // The number must use up the whole value ("2s" stops at the 's'), and a NaN fails both
            // range comparisons.
            if (!value.empty() && end && *end == '\0' && s >= kScanSecondsMin && s <= kScanSecondsMax) o.access.scanSeconds = s;
            else addProblem(problems, "scan must be seconds from 0.5 to 5, not '" + value + "'");
        } else if (name == "tap") {
            if (value == "1" || value == "true" || value.empty()) o.access.tapToPlace = true;
            else if (value == "0" || value == "false") o.access.tapToPlace = false;
            else addProblem(problems, "tap must be 1 or 0, not '" + value + "'");
        } else if (name == "lang") {
            if (!value.empty() &&
                value.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.@") == std::string::npos)
                o.lang = value;
            else addProblem(problems, "lang must be a language code such as de or pt-BR, not '" + value + "'");
        } else if (name == "scene") {
            // The value is already decoded here, so "a%2Fb" is seen as "a/b" and refused.
            if (value.empty() || value.find_first_of("/\\") != std::string::npos || value.find("..") != std::string::npos)
                addProblem(problems, "scene must be a scene's name, not '" + value + "'");
            else o.scene = value;
        } else if (name == "stopAt") {
            // The limit is 60 * 60 * 60 = 216000, so the cast to long loses nothing.
            if (parseDecimal(value, kMaxStopAt, n)) o.stopAt = static_cast<long>(n);
            else
                addProblem(problems, "stopAt must be a number of frames from 0 to " + std::to_string(kMaxStopAt) + ", not '" + value + "'");
        } else if (name == "motion") {
            // "full" is accepted but sets nothing: false only leaves the choice to the settings
            // and the browser.
            if (value == "reduced") o.reducedMotion = true;
            else if (value != "full") addProblem(problems, "motion must be reduced or full, not '" + value + "'");
        } else if (name == "seed") {
            if (parseDecimal(value, UINT64_MAX, n)) o.seed = n;
            else addProblem(problems, "seed must be a whole number, not '" + value + "'");
        }
    }
    return o;
}

}  // namespace dk
