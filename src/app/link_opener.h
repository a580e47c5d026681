// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opens the game's three web pages in the user's browser, safely: only plain http(s) addresses,
// handed to xdg-open as one argument (never through a shell), and only after a grown-up has
// passed the gate. Headless runs open nothing and just report the address; in a browser the
// page opens the address in a new tab instead of xdg-open.

#include <functional>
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

    SafeLinkOpener(const FrontConfig& config, Mode mode, GrownUpGate* gate = nullptr, SpawnFn spawn = {});
    ~SafeLinkOpener() override;

    std::string open(LinkTarget target) override;
    /// Opens `address` now (the gate has been passed); false when refused or the spawn failed.
    bool launch(const std::string& address);
    /// Opens passed addresses with `show` instead of starting xdg-open (the browser build).
    void setShow(ShowFn show) { m_show = std::move(show); }
    const std::string& address(LinkTarget target) const;

    /// The real spawner: posix_spawnp, no shell, children reaped later.
    static int spawnDetached(const std::vector<std::string>& argv);

private:
    std::string m_addresses[3];
    Mode m_mode;
    GrownUpGate* m_gate;
    SpawnFn m_spawn;
    ShowFn m_show;
};

}  // namespace dk
