// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/check.h"

#include <cstdio>

namespace dk {
namespace {
// Counts failed checks and keeps the latest message in process-wide state; quiet mode silences
// only the printing, and a reset zeroes the count but leaves the message in place.
int g_failures = 0;
bool g_quiet = false;
std::string g_last;
}  // namespace

void reportCheckFailure(const char* file, int line, const std::string& message) {
    ++g_failures;
    g_last = message;
    if (!g_quiet) std::fprintf(stderr, "engine check failed: %s (%s:%d)\n", message.c_str(), file, line);
}
int checkFailures() { return g_failures; }
const std::string& lastCheckFailure() { return g_last; }
void resetCheckFailures() { g_failures = 0; }
void setCheckQuiet(bool quiet) { g_quiet = quiet; }

}  // namespace dk
