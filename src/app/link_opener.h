// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opens the game's three web pages in the user's browser, safely: only plain http(s) addresses,
// handed to xdg-open as one argument (never through a shell), and only after a grown-up has
// passed the gate. Headless runs open nothing and just report the address; in a browser the
// page opens the address in a new tab instead of xdg-open.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/front_config.h"
#include "platform/services.h"

namespace dk {

class GrownUpGate;

/// True for an http:// or https:// address with a host and no spaces, quotes, backslashes,
/// angle brackets or control characters.
bool isSafeWebAddress(std::string_view address);

/// Whether Linux's routing tables, as /proc/net/route and /proc/net/ipv6_route give them, hold
/// a default route that is up (a rejecting one, or one through the loopback, does not count):
/// without one no page on the internet loads.
bool hasDefaultRoute(std::string_view ipv4Table, std::string_view ipv6Table);
/// hasDefaultRoute over this machine's tables; true when they cannot be read (the browser
/// is tried then).
bool networkLooksUp();

class SafeLinkOpener : public LinkOpener {
public:
    enum class Mode {
        Headless,  ///< nothing is opened; the address is returned (and so traced)
        Window,    ///< the gate is asked first; the browser opens when it is passed
        Kiosk,     ///< links do nothing
    };
    /// Starts a program from an argument vector; returns 0 on success.
    using SpawnFn = std::function<int(const std::vector<std::string>& argv)>;
    /// Shows a checked address in the user's browser itself (a page opens a new tab); true
    /// when it did.
    using ShowFn = std::function<bool(const std::string& address)>;
    /// The exit code of the program started last, once it has ended; nullopt while it runs
    /// (or when it is not known).
    using ExitFn = std::function<std::optional<int>()>;
    /// Seconds after its start that a failing xdg-open still brings up the policy's copy
    /// (one with no browser to hand the address to gives up at once).
    static constexpr double kWatchSeconds = 5.0;

    SafeLinkOpener(const FrontConfig& config, Mode mode, GrownUpGate* gate = nullptr, SpawnFn spawn = {});
    ~SafeLinkOpener() override;

    std::string open(LinkTarget target) override { return open(target, {}); }
    /// `opened` runs when the browser (or the policy's copy) has been asked to show the page:
    /// at once headless, after the gate in a window, never in a kiosk.
    std::string open(LinkTarget target, const std::function<void()>& opened) override;
    /// In a window, after the gate: `show` (the house card). Headless and in a kiosk: nothing.
    void showHouseCard() override;
    void setHouseCard(std::function<void()> show) { m_houseCard = std::move(show); }
    /// Opens `address` now (the gate has been passed); false when refused or the spawn failed.
    bool launch(const std::string& address);
    /// Opens passed addresses with `show` instead of starting xdg-open (the browser build).
    void setShow(ShowFn show) { m_show = std::move(show); }
    /// The privacy policy's own copy (PolicySheet): once the gate is passed, `showCopy` runs
    /// instead of the browser when `online` says there is no network, when xdg-open cannot
    /// start, or when it fails within kWatchSeconds (see poll). Other links never show it.
    void setOfflineCopy(std::function<void()> showCopy, std::function<bool()> online = networkLooksUp, ExitFn exited = lastSpawnExit);
    /// Every pass of the window's loop, at real time `now` (seconds).
    void poll(double now);
    const std::string& address(LinkTarget target) const;

    /// The real spawner: posix_spawnp, no shell, children reaped later.
    static int spawnDetached(const std::vector<std::string>& argv);
    /// The exit code of the program spawnDetached started last, once it has ended.
    static std::optional<int> lastSpawnExit();

private:
    /// The gate passed for the privacy policy: its page, or its copy.
    void openPolicy(const std::string& address, const std::function<void()>& opened);

    std::string m_addresses[3];
    Mode m_mode;
    GrownUpGate* m_gate;
    SpawnFn m_spawn;
    ShowFn m_show;
    std::function<void()> m_showCopy;
    std::function<void()> m_houseCard;
    std::function<bool()> m_online;
    ExitFn m_exited;
    bool m_watching = false;  ///< xdg-open was started for the policy and has not ended yet
    double m_watchFrom = -1;  ///< the first poll after its start (< 0: none yet)
};

}  // namespace dk
