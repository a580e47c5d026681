// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Preconditions that fail loudly but safely: the failure is logged and counted (the monkey
// and the tests read the count), and the caller returns instead of crashing.

#include <string>

namespace dk {

/// Records one failed engine check. Process-wide on purpose: it is debug instrumentation.
void reportCheckFailure(const char* file, int line, const std::string& message);
/// Number of failed checks since the start of the process (or the last reset).
int checkFailures();
/// What the latest failed check said ("" before the first).
const std::string& lastCheckFailure();
void resetCheckFailures();
/// When on, failures are not printed (tests that provoke them on purpose).
void setCheckQuiet(bool quiet);

}  // namespace dk

#define DK_CHECK_OR_RETURN(cond, msg, ...)                       \
    do {                                                         \
        if (!(cond)) {                                           \
            ::dk::reportCheckFailure(__FILE__, __LINE__, (msg)); \
            return __VA_ARGS__;                                  \
        }                                                        \
    } while (0)
