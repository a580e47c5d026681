// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The outside world as the game sees it: advertising, links, the log and quitting. Each has a
// recording fake (platform/testing/fakes.h) for tests and headless runs.

#include <functional>
#include <string>
#include <string_view>

namespace dk {

enum class BannerPosition { Bottom, Top };
enum class BannerSize { Adaptive, Standard };

class AdService {
public:
    virtual ~AdService() = default;
    virtual void initialize() = 0;
    virtual void showInterstitial() = 0;
    virtual void showBanner(BannerPosition position, BannerSize size) = 0;
    virtual void hideBanner() = 0;
};

/// The three outbound pages of the game; their addresses are settings of the front end.
enum class LinkTarget { StorePage, StudioPage, PrivacyPolicy };

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    /// Opens the page for `target` (the opener knows the address); returns the address asked
    /// for, or "" when nothing was opened.
    virtual std::string open(LinkTarget target) = 0;
    /// As open, and `opened` runs once the page is really shown: at once where nothing stands
    /// in between, later where a grown-up has to pass a gate first, never when the link is
    /// refused or the gate is put away.
    virtual std::string open(LinkTarget target, const std::function<void()>& opened) {
        std::string address = open(target);
        if (!address.empty() && opened) opened();
        return address;
    }
    /// Shows the card of the studio's other games, under the same rules as the links (a
    /// grown-up first; nothing in a kiosk or a run without a screen).
    virtual void showHouseCard() {}
};

/// Where the game's own fixed log lines go.
class GameLog {
public:
    virtual ~GameLog() = default;
    virtual void line(std::string_view text) = 0;
};

/// Receives every traceable event: `event` is one word ("scene", "log", "ad", "url", "sound",
/// "store", "contact", "quit"), `details` the rest of the trace line.
class TraceSink {
public:
    virtual ~TraceSink() = default;
    virtual void event(std::string_view event, std::string_view details) = 0;
};

/// Null services: do nothing, so the engine runs without any of them wired.
class NullAds : public AdService {
public:
    void initialize() override {}
    void showInterstitial() override {}
    void showBanner(BannerPosition, BannerSize) override {}
    void hideBanner() override {}
};
class NullLinks : public LinkOpener {
public:
    using LinkOpener::open;
    std::string open(LinkTarget) override { return ""; }
};
class NullLog : public GameLog {
public:
    void line(std::string_view) override {}
};

}  // namespace dk
