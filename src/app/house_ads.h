// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's own house ads: no network, nothing collected. A banner strip of the game's own art
// at the bottom (or top) of the window, and now and then a full-window card with a large close
// button. Children's-app rules: no card in the first 2 minutes of a run, at most one in any
// 3 minutes; the close button shows after 1.5 s and the card closes itself after 5 s. A call the
// provider declines changes nothing in the game.

#include <string>
#include <vector>

#include "platform/services.h"

namespace dk {

class HouseAds : public AdService {
public:
    static constexpr double kQuietStart = 120;   ///< seconds of a run before any card
    static constexpr double kCardSpacing = 180;  ///< seconds from one card to the next
    static constexpr double kCloseAfter = 1.5;
    static constexpr double kCardLength = 5;
    static constexpr size_t kKeptCalls = 64;  ///< calls() keeps the latest this many

    enum class Mode {
        Show,    ///< a window: banner and cards drawn
        Record,  ///< headless: calls recorded, nothing shown
        Off,     ///< switched off by config or --no-ads: calls recorded, nothing shown
    };
    explicit HouseAds(Mode mode, double runStart = 0);

    void initialize() override;
    void showInterstitial() override;
    void showBanner(BannerPosition position, BannerSize size) override;
    void hideBanner() override;

    /// The card asked for by a grown-up (the menu's "more games"): shown at once, whatever the
    /// mode or the spacing, its close button at once, and it stays until closed. It counts as
    /// the latest card for the spacing of the ad breaks'.
    void showAskedCard();
    /// Real time in seconds (the card runs on the wall clock, not game time); call every frame.
    void update(double now);
    bool bannerVisible() const { return m_mode == Mode::Show && m_banner; }
    bool bannerTop() const { return m_bannerTop; }
    /// The banner's strip stays the banner's once it has been up in this run, shown or not:
    /// the game's view keeps its place when a scene takes the banner down (the stations' end
    /// panels do), rather than jumping to the whole window and back at the main menu.
    bool bannerPlaceKept() const { return m_mode == Mode::Show && m_bannerEver; }
    /// While true the game's frame loop and sound are paused.
    bool cardVisible() const { return m_card; }
    bool closeVisible() const { return m_card && (m_asked || m_now - m_cardStart >= kCloseAfter); }
    /// A tap on the close button; ignored until the button shows.
    void tapClose();
    Mode mode() const { return m_mode; }
    /// The latest calls, oldest first (at most kKeptCalls).
    const std::vector<std::string>& calls() const { return m_calls; }

private:
    void record(const char* call);
    Mode m_mode;
    double m_runStart;
    double m_now;
    bool m_banner = false;
    bool m_bannerTop = false;
    bool m_bannerEver = false;  ///< a banner has been shown in this run
    bool m_card = false;
    bool m_asked = false;  ///< the card up was asked for, not an ad break's
    double m_cardStart = 0;
    double m_lastCard = -1e9;
    std::vector<std::string> m_calls;
};

}  // namespace dk
