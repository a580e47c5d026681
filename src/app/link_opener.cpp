// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/link_opener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "app/grown_up_gate.h"

// Turns a link target into a started xdg-open. open() picks the address, checks it and, in a
// window, goes through the gate to launch(), which checks it again and starts the program through
// m_spawn. For the privacy policy, openPolicy() looks at the network first and poll() then watches
// the exit code; both need setOfflineCopy() to have run before open(). The list of children and
// the last pid are shared by the whole process: spawnDetached() fills them, lastSpawnExit() and
// reapChildren() empty them.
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
/// The routing table's rows after its header, split at white space.
std::vector<std::vector<std::string_view>> tableRows(std::string_view table, bool header) {
    // The fields are views into `table`, so the caller's text must outlive the rows. A last line
    // without a newline still counts, and a blank line gives no row, so a row has at least one
    // field.
    std::vector<std::vector<std::string_view>> rows;
    size_t start = 0;
    bool first = header;
    while (start < table.size()) {
        size_t end = table.find('\n', start);
        if (end == std::string_view::npos) end = table.size();
        std::string_view line = table.substr(start, end - start);
        start = end + 1;
        if (first) {
            first = false;
            continue;
        }
        std::vector<std::string_view> fields;
        size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
            size_t j = i;
            while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
            if (j > i) fields.push_back(line.substr(i, j - i));
            i = j;
        }
        if (!fields.empty()) rows.push_back(fields);
    }
    return rows;
}

// "0003" gives 3. One character that is no hex digit makes the whole value 0, which lacks the up
// flag, so a garbled row never counts as a route.
unsigned long hexValue(std::string_view s) {
    unsigned long v = 0;
    for (char c : s) {
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0) return 0;
        v = v * 16 + static_cast<unsigned long>(d);
    }
    return v;
}

bool allZero(std::string_view s) { return !s.empty() && s.find_first_not_of('0') == std::string_view::npos; }

constexpr unsigned long kRouteUp = 0x0001, kRouteReject = 0x0200;

// Reads until nothing more comes instead of asking for a size first, since files under /proc
// report a size of 0. A file that cannot be opened gives nullopt, not "": networkLooksUp() tells
// the two apart.
std::optional<std::string> readWhole(const char* path) {
    std::FILE* f = std::fopen(path, "r");
    if (!f) return std::nullopt;
    std::string text;
    char buf[4096];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
    return text;
}

// Pids started and not yet waited for. A child that has ended stays a zombie until waitpid()
// collects it.
std::vector<pid_t>& children() {
    static std::vector<pid_t> pids;
    return pids;
}
pid_t& lastChild() {
    static pid_t pid = 0;
    return pid;
}
void reapChildren() {
    auto& pids = children();
    for (size_t i = 0; i < pids.size();) {
        int status = 0;
        // WNOHANG gives 0 while the child runs, and it stays listed. Its pid (ended) or -1
        // (nothing to wait for) drops it; `i` stays put then, because the next pid slides into its
        // place.
        if (waitpid(pids[i], &status, WNOHANG) != 0) pids.erase(pids.begin() + static_cast<long>(i));
        else ++i;
    }
}
}  // namespace

bool hasDefaultRoute(std::string_view ipv4, std::string_view ipv6) {
    // Iface Destination Gateway Flags RefCnt Use Metric Mask ...
    for (const auto& f : tableRows(ipv4, true)) {
        // The size test comes first because field 7 is read below.
        if (f.size() < 8 || f[0] == "lo") continue;
        unsigned long flags = hexValue(f[3]);
        // A default route has destination and mask all zero: "eth0 00000000 0101A8C0 0003 0 0 100
        // 00000000" counts, as 3 holds the up bit. Flags of 0201 are up but rejecting, so that row
        // is passed over.
        if (allZero(f[1]) && allZero(f[7]) && (flags & kRouteUp) && !(flags & kRouteReject)) return true;
    }
    // Destination PrefixLength Source SourcePrefix NextHop Metric RefCnt Use Flags Iface
    for (const auto& f : tableRows(ipv6, false)) {
        if (f.size() < 10 || f[9] == "lo") continue;
        unsigned long flags = hexValue(f[8]);
        if (allZero(f[0]) && allZero(f[1]) && (flags & kRouteUp) && !(flags & kRouteReject)) return true;
    }
    return false;
}

bool networkLooksUp() {
    std::optional<std::string> v4 = readWhole("/proc/net/route"), v6 = readWhole("/proc/net/ipv6_route");
    // One readable table is enough to decide; the unread one then counts as empty.
    if (!v4 && !v6) return true;
    return hasDefaultRoute(v4.value_or(""), v6.value_or(""));
}

int SafeLinkOpener::spawnDetached(const std::vector<std::string>& argv) {
#ifdef __EMSCRIPTEN__
    // A page or node cannot start programs; the web front end opens its links itself.
    (void)argv;
    return ENOSYS;
#endif
    // Collects children that ended since the last start, so zombies do not pile up over a long
    // run.
    reapChildren();
    if (argv.empty()) return -1;
    // The pointers lead into `argv`'s own strings, which live until the call returns; the list
    // must end in a null pointer.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& s : argv) args.push_back(const_cast<char*>(s.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // The error number is the return value, not errno. `pid` is only meaningful when it is 0.
    int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc == 0) {
        children().push_back(pid);
        lastChild() = pid;
    }
    return rc;
}

std::optional<int> SafeLinkOpener::lastSpawnExit() {
#ifdef __EMSCRIPTEN__
    return std::nullopt;
#endif
    // Reports an exit code once: lastChild() is cleared below, so the next call gives nullopt
    // until another start.
    pid_t pid = lastChild();
    if (pid <= 0) return std::nullopt;
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == 0) return std::nullopt;  // still running
    lastChild() = 0;
    auto& pids = children();
    for (size_t i = 0; i < pids.size(); ++i)
        if (pids[i] == pid) pids.erase(pids.begin() + static_cast<long>(i));
    if (r != pid) return std::nullopt;  // reaped already: its end is not known
    // A program killed by a signal has no exit code; 128 stands in, which poll() takes as a
    // failure because it is not 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

void SafeLinkOpener::setOfflineCopy(std::function<void()> showCopy, std::function<bool()> online, ExitFn exited) {
    m_showCopy = std::move(showCopy);
    m_online = std::move(online);
    m_exited = std::move(exited);
}

void SafeLinkOpener::openPolicy(const std::string& a, const std::function<void()>& opened) {
    // Ends the watch of an earlier opening, so its outcome cannot bring up a copy for this one.
    m_watching = false;
    // The page or its copy: either way the grown-up has the policy in front of them.
    if ((m_online && !m_online()) || !launch(a)) {
        m_showCopy();
    } else {
        // With m_show set no program was started, so there is no exit code to wait for.
        m_watching = !m_show && m_exited != nullptr;
        m_watchFrom = -1;
    }
    if (opened) opened();
}

void SafeLinkOpener::poll(double now) {
    if (!m_watching) return;
    // The window is measured from the first poll, so `now` must not be negative: below 0 means not
    // started yet.
    if (m_watchFrom < 0) m_watchFrom = now;
    if (std::optional<int> code = m_exited()) {
        m_watching = false;
        // First poll at 10.0: exit code 3 seen at 14.0 shows the copy, seen at 15.5 it does not.
        // Code 0 ends the watch quietly.
        if (*code != 0 && now - m_watchFrom <= kWatchSeconds) {
            std::fprintf(stderr, "drink-kitchen: xdg-open could not show the page (exit code %d): showing the policy's own copy\n", *code);
            m_showCopy();
        }
    } else if (now - m_watchFrom > kWatchSeconds) {
        m_watching = false;  // a browser took it, or it is still deciding: no copy over it
    }
}

// An empty `spawn` is replaced by the real spawner, so launch() can call m_spawn untested. The
// gate is not owned and may be null, which lets links through unasked.
SafeLinkOpener::SafeLinkOpener(const FrontConfig& config, Mode mode, GrownUpGate* gate, SpawnFn spawn)
    : m_addresses{config.storeUrl, config.studioUrl, config.privacyUrl},
      m_mode(mode),
      m_gate(gate),
      m_spawn(spawn ? std::move(spawn) : SpawnFn(&SafeLinkOpener::spawnDetached)) {}

SafeLinkOpener::~SafeLinkOpener() { reapChildren(); }

const std::string& SafeLinkOpener::address(LinkTarget target) const {
    int i = static_cast<int>(target);
    // The array is filled as store, studio, privacy, so LinkTarget's values must keep that order.
    // A value outside 0 to 2 gives the store's address.
    return m_addresses[i >= 0 && i < 3 ? i : 0];
}

std::string SafeLinkOpener::open(LinkTarget target, const std::function<void()>& opened) {
    const std::string& a = address(target);
    if (!isSafeWebAddress(a)) {
        std::fprintf(stderr, "drink-kitchen: refused to open a link that is not a plain http(s) address: \"%s\"\n", a.c_str());
        return "";
    }
    switch (m_mode) {
        case Mode::Kiosk:
            return "";
        case Mode::Headless:
            if (opened) opened();
            return a;
        case Mode::Window: {
            bool policy = target == LinkTarget::PrivacyPolicy && m_showCopy;
            // The gate may call this after open() has returned, hence the copies of `policy` and
            // `opened`. `this` is held as a pointer, so the opener must outlive a pending
            // question.
            auto passed = [this, policy, opened](const std::string& address) {
                if (policy) openPolicy(address, opened);
                else if (launch(address) && opened) opened();
            };
            if (m_gate) m_gate->ask(a, passed);
            else passed(a);
            // Returned whether or not the gate is passed later; only `opened` tells that the page
            // was asked for.
            return a;
        }
    }
    return "";
}

void SafeLinkOpener::showHouseCard() {
    if (m_mode != Mode::Window || !m_houseCard) return;
    // The card leads to the studio's other games: a way out of the game like the links.
    if (m_gate) m_gate->ask("", [this](const std::string&) { m_houseCard(); });
    else m_houseCard();
}

bool SafeLinkOpener::launch(const std::string& a) {
    // Checked here too, since launch() is public and can be called without open().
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
