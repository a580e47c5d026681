// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/house_ads.h"

namespace dk {

HouseAds::HouseAds(Mode mode, double runStart) : m_mode(mode), m_runStart(runStart), m_now(runStart) {}

void HouseAds::record(const char* call) {
    // Every scene asks for its banner: kept whole, a long run's list would grow without end.
    if (m_calls.size() == kKeptCalls) m_calls.erase(m_calls.begin());
    m_calls.push_back(call);
}

void HouseAds::initialize() {
    record("init");  // nothing to set up: no network, no identifiers
}

void HouseAds::showBanner(BannerPosition position, BannerSize) {
    record("banner-show");
    m_banner = true;
    m_bannerEver = true;
    m_bannerTop = position == BannerPosition::Top;
}

void HouseAds::hideBanner() {
    record("banner-hide");
    m_banner = false;
}

void HouseAds::showInterstitial() {
    record("interstitial");
    if (m_mode != Mode::Show || m_card) return;
    if (m_now - m_runStart < kQuietStart) return;   // declined: too early in the run
    if (m_now - m_lastCard < kCardSpacing) return;  // declined: one was shown not long ago
    m_card = true;
    m_asked = false;
    m_cardStart = m_now;
    m_lastCard = m_now;
}

void HouseAds::showAskedCard() {
    m_card = true;
    m_asked = true;
    m_cardStart = m_now;
    m_lastCard = m_now;
}

void HouseAds::update(double now) {
    m_now = now;
    if (m_card && !m_asked && m_now - m_cardStart >= kCardLength) m_card = false;
}

void HouseAds::tapClose() {
    if (closeVisible()) m_card = false;
}

}  // namespace dk
