// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Recording fakes of the engine's services, for tests and headless runs.

#include <map>
#include <string>
#include <vector>

#include "platform/asset_source.h"
#include "platform/services.h"

namespace dk {

// Stands in for the ad, link, log and trace interfaces by appending a text for each call to a
// public vector, in call order, so a test can run the engine and then compare what was recorded.
class RecordingAds : public AdService {
public:
    void initialize() override { calls.push_back("init"); }
    void showInterstitial() override { calls.push_back("interstitial"); }
    void showBanner(BannerPosition, BannerSize) override { calls.push_back("banner-show"); }
    void hideBanner() override { calls.push_back("banner-hide"); }
    std::vector<std::string> calls;
};

class RecordingLinks : public LinkOpener {
public:
    using LinkOpener::open;
    std::string open(LinkTarget target) override {
        // Indexed by the enum's number, so the names must follow the order of LinkTarget:
        // StorePage is 0 and gives "store". A new target needs a name here, or the index runs past
        // the end.
        static const char* kNames[] = {"store", "studio", "privacy"};
        std::string address = std::string("https://example.invalid/") + kNames[static_cast<int>(target)];
        opened.push_back(address);
        // Never empty, so the inherited open with a callback runs that callback at once.
        return address;
    }
    std::vector<std::string> opened;
};

class RecordingLog : public GameLog {
public:
    void line(std::string_view text) override { lines.emplace_back(text); }
    std::vector<std::string> lines;
};

class RecordingTrace : public TraceSink {
public:
    void event(std::string_view event, std::string_view details) override {
        // The space is added only when there are details, so "quit" without any is recorded as
        // "quit" with nothing trailing.
        events.push_back(std::string(event) + (details.empty() ? "" : " ") + std::string(details));
    }
    std::vector<std::string> events;
};

}  // namespace dk
