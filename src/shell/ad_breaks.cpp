// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ad_breaks.h"

#include <utility>

namespace dk {

// The overlay scripts queue delayed calls by method name when first enabled, and those calls then
// log, ask for an interstitial or switch an object off. Each keeps its own m_scheduled flag, which
// is set before anything is queued, so a later enabling returns early. The two EndAnim methods are
// not queued here. The pointer scripts only log.
void ShowInterAd::onEnable() {
    if (std::exchange(m_scheduled, true)) return;
    invoke("ShowInterstitial", 0.5f);
}

void ShowInterAd::ShowInterstitial() {
    engine().ads().showInterstitial();
    engine().log("InterstitialCalled");
}

void ShowInterAd::EndAnim() {
    if (SceneObject* overlay = object().parent()) overlay->setActive(false);
}

void ShowAdvertisement::onEnable() {
    if (std::exchange(m_scheduled, true)) return;
    invoke("Ad", 2.0f);
    // Both delays count from this moment, so Off runs one second after Ad.
    invoke("Off", 3.0f);
}

void ShowAdvertisement::Ad() {
    engine().ads().showInterstitial();
    engine().log("ad called");
}

void ShowAdvertisement::Off() { object().setActive(false); }

void ShowAdvertisement::SceneLoad(std::string_view sceneName) { engine().loadScene(sceneName); }

void LoadingBar::onEnable() {
    if (std::exchange(m_scheduled, true)) return;
    invoke("ShowInterstitial", 1.5f);
}

void LoadingBar::ShowInterstitial() { engine().log("InterstitialCalled"); }

void LoadingBar::EndAnim() {
    SceneObject* parent = object().parent();
    // With either ancestor missing, nothing is hidden.
    if (SceneObject* overlay = parent ? parent->parent() : nullptr) overlay->setActive(false);
}

void ShowAD::onPointerDown() { engine().log("InterstitialCalled"); }

void AdTest::onPointerDown() { engine().log(object().tag() == "jally" ? "Hey" : "Hello"); }

}  // namespace dk
