// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ad calls as scripts make them: traced, then passed to the ad service (when there is one).

#include "platform/services.h"

namespace dk {

class Engine;

class AdCalls {
public:
    explicit AdCalls(Engine& e) : m_engine(e) {}
    void initialize();
    void showInterstitial();
    void showBanner(BannerPosition position, BannerSize size);
    void hideBanner();

private:
    Engine& m_engine;
};

}  // namespace dk
