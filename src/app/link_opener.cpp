// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/link_opener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "app/grown_up_gate.h"

// Turns a request for one of three configured addresses into nothing, a returned string or a
// started program, depending on the mode. open() picks and checks the address and, in window mode,
// goes through the gate if there is one; launch() then hands it to the function given to
// setShow(), or else to the spawner with xdg-open. Started process ids sit in one list shared by
// every opener, and ended ones are collected at the next spawn or when an opener is destroyed.
extern char** environ;

namespace dk {

bool isSafeWebAddress(std::string_view a) {
    std::string_view rest;
    if (a.substr(0, 8) == "https://") rest = a.substr(8);
    else if (a.substr(0, 7) == "http://") rest = a.substr(7);
    else return false;
    if (a.size() > 2000) return false;
    // A host must follow; "https:///x" or "https://?q" are not pages.
    if (rest.empty() || rest[0] == '/' || rest[0] == '?' || rest[0] == '#' || rest[0] == ':' || rest[0] == '@') return false;
    for (char ch : a) {
        // The cast makes bytes above 0x7f count as 128 to 255, whether or not plain char is
        // signed.
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c >= 0x7f) return false;  // control characters, spaces, non-ASCII
        switch (c) {
            case '"':
            case '\'':
            case '`':
            case '\\':
            case '<':
            case '>':
            case '{':
            case '}':
            case '|':
            case '^':
                return false;
            default:
                break;
        }
    }
    return true;
}

namespace {
std::vector<pid_t>& children() {
    static std::vector<pid_t> pids;
    return pids;
}
// WNOHANG makes waitpid return 0 while a child still runs, and only those stay listed. An ended
// child, or one that can't be waited for, is dropped. The index stands still after an erase
// because the next pid has moved into its place.
void reapChildren() {
    auto& pids = children();
    for (size_t i = 0; i < pids.size();) {
        int status = 0;
        if (waitpid(pids[i], &status, WNOHANG) != 0) pids.erase(pids.begin() + static_cast<long>(i));
        else ++i;
    }
}
}  // namespace

int SafeLinkOpener::spawnDetached(const std::vector<std::string>& argv) {
#ifdef __EMSCRIPTEN__
    // A page or node cannot start programs; the web front end opens its links itself.
    (void)argv;
    return ENOSYS;
#endif
    reapChildren();
    if (argv.empty()) return -1;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& s : argv) args.push_back(const_cast<char*>(s.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns the error number itself instead of setting errno. A 0 means the child
    // was created, not that a page was shown.
    int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc == 0) children().push_back(pid);
    return rc;
}

SafeLinkOpener::SafeLinkOpener(const FrontConfig& config, Mode mode, GrownUpGate* gate, SpawnFn spawn)
    : m_addresses{config.storeUrl, config.studioUrl, config.privacyUrl},
      m_mode(mode),
      m_gate(gate),
      m_spawn(spawn ? std::move(spawn) : SpawnFn(&SafeLinkOpener::spawnDetached)) {}

SafeLinkOpener::~SafeLinkOpener() { reapChildren(); }

const std::string& SafeLinkOpener::address(LinkTarget target) const {
    int i = static_cast<int>(target);
    // A value outside the three falls back to index 0, the store address.
    return m_addresses[i >= 0 && i < 3 ? i : 0];
}

std::string SafeLinkOpener::open(LinkTarget target) {
    const std::string& a = address(target);
    if (!isSafeWebAddress(a)) {
        std::fprintf(stderr, "drink-kitchen: refused to open a link that is not a plain http(s) address: \"%s\"\n", a.c_str());
        return "";
    }
    switch (m_mode) {
        case Mode::Kiosk:
            return "";
        case Mode::Headless:
            return a;
        case Mode::Window:
            // The answer comes later, through the callback, so open() returns the address before
            // anything is launched and the result of launch() is not passed on. The callback holds
            // this opener's pointer, so the opener must still exist when it runs.
            if (m_gate) m_gate->ask(a, [this](const std::string& passed) { launch(passed); });
            else launch(a);
            return a;
    }
    return "";
}

bool SafeLinkOpener::launch(const std::string& a) {
    // Checked again because launch() is public and can be called without open().
    if (!isSafeWebAddress(a)) {
        std::fprintf(stderr, "drink-kitchen: refused to open \"%s\"\n", a.c_str());
        return false;
    }
    if (m_show) {
        if (m_show(a)) return true;
        std::fprintf(stderr, "drink-kitchen: the browser did not open %s\n", a.c_str());
        return false;
    }
    // One argument, no shell: nothing in the address is read as a command, and since it starts
    // with "http" it cannot pass for an option either.
    int rc = m_spawn({"xdg-open", a});
    if (rc != 0) std::fprintf(stderr, "drink-kitchen: could not start xdg-open for %s (error %d)\n", a.c_str(), rc);
    return rc == 0;
}

}  // namespace dk
