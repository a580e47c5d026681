// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ad-break overlays and the small ad scripts. An overlay asks for an interstitial a fixed time
// after it first comes up and then takes itself down; nothing waits for the ad, so every
// timeline runs on whether an ad was shown or not. Each script counts from the moment its
// object is first switched on (not from its start step, which would come a frame later when
// the overlay is switched on by a delayed call), once per scene load: an overlay switched on
// again asks for no second interstitial.

#include <string_view>

#include "platform/engine.h"
#include "platform/script.h"

namespace dk {

/// Sits on a child of the overlay: the interstitial 0.5 s after it comes up; the overlay's
/// animation ends in EndAnim, which hides the overlay (this object's parent).
class ShowInterAd : public Script {
public:
    void onEnable() override;
    void ShowInterstitial();
    void EndAnim();

private:
    bool m_scheduled = false;
};

/// The overlay itself: the interstitial at 2 s, the overlay gone at 3 s.
class ShowAdvertisement : public Script {
public:
    void onEnable() override;
    void Ad();
    void Off();
    void SceneLoad(std::string_view sceneName);

private:
    bool m_scheduled = false;
};

/// A loading bar on a grandchild of its overlay: logs at 1.5 s (shows no ad); EndAnim hides
/// the overlay (its parent's parent).
class LoadingBar : public Script {
public:
    void onEnable() override;
    void ShowInterstitial();
    void EndAnim();

private:
    bool m_scheduled = false;
};

/// Pressed: a log line and nothing else.
class ShowAD : public Script {
public:
    void onPointerDown() override;
    bool wantsPointer() const override { return true; }
};

/// Pressed: "Hey" on an object tagged "jally", "Hello" on any other.
class AdTest : public Script {
public:
    void onPointerDown() override;
    bool wantsPointer() const override { return true; }
};

/// Holds no behaviour; kept so scenes that name it load.
class AdsManager : public Script {};

}  // namespace dk

DK_SCRIPT_NAME(dk::ShowInterAd);
DK_SCRIPT_NAME(dk::ShowAdvertisement);
DK_SCRIPT_NAME(dk::LoadingBar);
DK_SCRIPT_NAME(dk::ShowAD);
DK_SCRIPT_NAME(dk::AdTest);
DK_SCRIPT_NAME(dk::AdsManager);
