// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ad_calls.h"

#include "platform/engine.h"

namespace dk {

// Traces each ad request under "ad" before looking for the ad service, so the trace shows the
// request even when no service is present, in which case the call does nothing more.
void AdCalls::initialize() {
    m_engine.trace("ad", "init");
    if (m_engine.services().ads) m_engine.services().ads->initialize();
}
void AdCalls::showInterstitial() {
    m_engine.trace("ad", "interstitial");
    if (m_engine.services().ads) m_engine.services().ads->showInterstitial();
}
void AdCalls::showBanner(BannerPosition position, BannerSize size) {
    m_engine.trace("ad", "banner-show");
    if (m_engine.services().ads) m_engine.services().ads->showBanner(position, size);
}
void AdCalls::hideBanner() {
    m_engine.trace("ad", "banner-hide");
    if (m_engine.services().ads) m_engine.services().ads->hideBanner();
}

}  // namespace dk
