// SPDX-License-Identifier: GPL-3.0-or-later
// The overlay as drawn offscreen with the game's own art: the banner across the bottom, the ad
// card with its close button, the grown-ups' gate and its pad; and the hit areas match what is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "app/front_loop.h"
#include "app/game_host.h"
#include "app/overlay.h"
#include "app/play/play_script.h"
#include "app/play/play_session.h"
#include "platform/engine.h"
#include "platform/scene_draw_list.h"
#include "platform/sdl/offscreen.h"
#include "platform/testing/test_world.h"

namespace dk {
namespace {

std::string assets() { return DK_SOURCE_DIR "/assets"; }

struct Shot {
    std::string rgba;
    int w, h;
    int lum(int x, int y) const {
        const auto* p =
            reinterpret_cast<const unsigned char*>(&rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4]);
        return (p[0] + p[1] + p[2]) / 3;
    }
    bool isBackground(int x, int y) const {  // the fixture's plain #000080 game area
        const auto* p =
            reinterpret_cast<const unsigned char*>(&rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4]);
        return p[0] < 8 && p[1] < 8 && p[2] > 120 && p[2] < 136;
    }
};

Shot shoot(TestWorld& w, const OverlayState& ov, int width, int height, const char* name) {
    Shot s{"", width, height};
    DrawList frame;
    buildSceneDrawList(w.engine(), width, height, frame);
    appendOverlay(frame, ov);
    std::string error;
    EXPECT_TRUE(sdl::renderPixels(frame, assets(), s.rgba, &error)) << error;
    // Kept for a human look when asked: DK_SHOTS=/some/folder.
    if (const char* dir = std::getenv("DK_SHOTS")) sdl::renderPng(frame, assets(), std::string(dir) + "/" + name + ".png", &error);
    return s;
}

TEST(Overlay, BannerSpansTheWindowAtTheBottom) {
    TestWorld w;
    w.loadSceneText("Plain", R"({"scene": "Plain", "background": "#000080", "objects": []})");
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{1000, 1000}, std::pair{2400, 800}}) {
        OverlayState ov;
        ov.banner = true;
        Shot s = shoot(w, ov, width, height, "banner");
        OverlayLayout l = layoutOverlay(width, height);
        EXPECT_NEAR(l.banner.y + l.banner.h, height, 1);
        EXPECT_LE(l.banner.h, static_cast<float>(height) / 8.0f + 1);
        int cy = static_cast<int>(l.banner.y + l.banner.h / 2);
        EXPECT_FALSE(s.isBackground(width / 2, cy)) << width << "x" << height;
        EXPECT_FALSE(s.isBackground(static_cast<int>(l.banner.x + 20), cy)) << width << "x" << height;
        // Just above it the game (or a letterbox bar) shows: the strip covers only its own band.
        int above = static_cast<int>(l.banner.y) - 10;
        EXPECT_TRUE(s.isBackground(width / 2, above) || s.lum(width / 2, above) == 0) << width << "x" << height;
    }
}

TEST(Overlay, WithTheBannerUpNothingOfTheGameLiesUnderItAndTapsStillFindTheSpoon) {
    // The milkshake's spoon waits at the very bottom of the view: with the banner up at 16:9,
    // 4:3 and 21:9, every pixel of it shows above the strip, and a tap on what is drawn finds it.
    TestWorld w;
    w.loadSceneText("Low", R"({"scene": "Low", "background": "#000080", "objects": [
        {"name": "Spoon", "position": [0, -4.65, 0], "sprite": {"image": "milkshake/spoon.svg", "size": [2.2, 0.6]},
         "colliders": [{"type": "box", "size": [2.2, 0.7]}]}]})");
    HouseAds ads(HouseAds::Mode::Show, 0);
    ads.showBanner(BannerPosition::Bottom, BannerSize::Adaptive);
    GrownUpGate gate;
    FrontLoop loop(ads, gate, 0);
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{2520, 1080}}) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        loop.beginPass(1, width, height, false);
        loop.fitCamera(w.engine());
        OverlayState ov = loop.overlay();
        ASSERT_TRUE(ov.banner);
        Shot s = shoot(w, ov, width, height, ("banner_" + size).c_str());
        OverlayLayout l = layoutOverlay(width, height);
        const Viewport& vp = w.engine().camera().viewport;
        EXPECT_LE(vp.y + vp.height, l.banner.y + 0.5f) << size << ": the view ends above the strip";
        // The spoon's pixels: neither the game's background nor a bar, inside the view.
        long n = 0, sx = 0, sy = 0;
        int lowest = -1;
        for (int y = static_cast<int>(vp.y); y < static_cast<int>(vp.y + vp.height); ++y)
            for (int x = static_cast<int>(vp.x); x < static_cast<int>(vp.x + vp.width); ++x)
                if (!s.isBackground(x, y) && s.lum(x, y) > 0) {
                    ++n, sx += x, sy += y;
                    lowest = std::max(lowest, y);
                }
        ASSERT_GT(n, 100) << size << ": the spoon shows";
        EXPECT_LT(lowest, l.banner.y) << size;
        Vec2 seen{static_cast<float>(sx) / static_cast<float>(n), static_cast<float>(sy) / static_cast<float>(n)};
        Vec3 world = w.engine().camera().screenToWorld({seen.x, seen.y, 0});
        EXPECT_NEAR(world.x, 0, 1.1) << size << ": a tap on the drawn spoon lands on its collider";
        EXPECT_NEAR(world.y, -4.65, 0.35) << size;
        // And the strip itself is the banner's, all the way across its middle.
        int cy = static_cast<int>(l.banner.y + l.banner.h / 2);
        for (int x = static_cast<int>(l.banner.x) + 8; static_cast<float>(x) < l.banner.x + l.banner.w - 8; x += 16)
            EXPECT_FALSE(s.isBackground(x, cy)) << size << " x " << x;
    }
}

/// Switches off the pictures of `o` and everything under it, remembering which were on, so that
/// the game's state can be put back exactly as it was.
void hidePictures(SceneObject& o, std::vector<bool*>& switchedOff) {
    auto off = [&](bool& enabled) {
        if (!enabled) return;
        enabled = false;
        switchedOff.push_back(&enabled);
    };
    if (Sprite* sp = o.sprite()) off(sp->enabled);
    if (UIImage* ui = o.uiImage()) off(ui->enabled);
    for (SceneObject* c : o.children()) hidePictures(*c, switchedOff);
}

/// The pixels of a frame that `o`'s pictures account for: the frame with them against the frame
/// without.
struct Drawn {
    long n = 0;
    int top = INT_MAX, bottom = -1;
    double sx = 0, sy = 0;
};
Drawn drawnPixels(Engine& e, SceneObject& o, const OverlayState& ov, int width, int height, const std::string& shotName) {
    auto render = [&](std::string& rgba, bool keep = true) {
        DrawList frame;
        buildSceneDrawList(e, width, height, frame);
        appendOverlay(frame, ov);
        std::string error;
        EXPECT_TRUE(sdl::renderPixels(frame, assets(), rgba, &error)) << error;
        if (const char* dir = std::getenv("DK_SHOTS"); dir && keep && !shotName.empty())
            sdl::renderPng(frame, assets(), std::string(dir) + "/" + shotName + ".png", &error);
    };
    std::string with, without;
    render(with);
    std::vector<bool*> switchedOff;
    hidePictures(o, switchedOff);
    render(without, false);
    for (bool* enabled : switchedOff) *enabled = true;
    Drawn d;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
            if (with.compare(i, 4, without, i, 4) == 0) continue;
            ++d.n, d.sx += x, d.sy += y;
            d.top = std::min(d.top, y);
            d.bottom = std::max(d.bottom, y);
        }
    return d;
}

/// The milkshake station's own route (the strawberry play) run up to the line `stopAt`.
std::string runMilkshakeUntil(GameHost& host, const std::string& stopAt) {
    std::ifstream in(DK_SOURCE_DIR "/tests/plays/milkshake_strawberry.play");
    std::string line, text;
    bool reached = false;
    while (std::getline(in, line)) {
        if (line == stopAt) {
            reached = true;
            break;
        }
        text += line + "\n";
    }
    if (!reached) return "the strawberry play has no line '" + stopAt + "'";
    PlayScript script;
    PlayParseError error;
    if (!parsePlayScript(text, script, error)) return error.message;
    PlaySession session(host.engine(), "milkshake_strawberry.play", stdout);
    session.start = [&host](const std::string& scene) { return host.start(scene); };
    host.tracePrinter().also = &session;
    int rc = session.run(script);
    host.tracePrinter().also = nullptr;
    return rc == 0 ? "" : "the strawberry play failed before '" + stopAt + "'";
}

TEST(Overlay, WithTheBannerUpTheRealMilkshakeStationsSpoonAndConeShowAboveIt) {
    // The spoon lies at the foot of the station's view: at the spoon step (and with the cream on
    // it, on its way to the cone) the spoon and the cone must show whole above the banner strip,
    // and a tap on the drawn spoon must land on the spoon.
    struct Moment {
        const char* what;
        const char* stopAt;  ///< the strawberry play runs up to this line
    } moments[] = {
        {"the spoon step begins", "press Spoon"},
        {"the spoon holds the cream", "drag Spoon to Cone"},
    };
    for (const Moment& m : moments) {
        HostOptions ho;
        ho.assetsDir = assets();
        ho.builtInSounds = true;
        ho.settings = std::make_shared<MemorySettings>();
        HouseAds ads(HouseAds::Mode::Show, 0);
        GameHost host(ho, &ads, nullptr, [] {});
        ASSERT_EQ(runMilkshakeUntil(host, m.stopAt), "") << m.what;
        Engine& e = host.engine();
        // The play drove the game without a banner; from here the front end shows it.
        ads.showBanner(BannerPosition::Bottom, BannerSize::Adaptive);
        GrownUpGate gate;
        FrontLoop loop(ads, gate, 0);
        for (auto [width, height] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{2520, 1080}}) {
            const std::string size = std::to_string(width) + "x" + std::to_string(height);
            loop.beginPass(1, width, height, false);
            loop.fitCamera(e);
            OverlayState ov = loop.overlay();
            ASSERT_TRUE(ov.banner);
            float strip = layoutOverlay(width, height).banner.y;
            for (const char* name : {"Spoon", "Cone"}) {
                SceneObject* o = e.find(name);
                ASSERT_NE(o, nullptr) << m.what << ": " << name;
                std::string shot = std::string("station_banner_") + name + "_" + size;
                // Its whole extent in the game's picture alone, and what of it shows with the banner
                // drawn over: the same pixels, all above the strip.
                Drawn whole = drawnPixels(e, *o, OverlayState{}, width, height, "");
                Drawn d = drawnPixels(e, *o, ov, width, height, shot);
                ASSERT_GT(whole.n, 200) << m.what << " " << size << ": the " << name << " is in the view";
                EXPECT_LT(whole.bottom, strip) << m.what << " " << size << ": the " << name << " reaches under the banner";
                EXPECT_EQ(d.n, whole.n) << m.what << " " << size << ": the banner hides part of the " << name;
                if (std::string(name) != "Spoon") continue;
                Vec3 at = e.camera().screenToWorld(
                    {static_cast<float>(d.sx / static_cast<double>(d.n)), static_cast<float>(d.sy / static_cast<double>(d.n)), 0});
                Vec3 spoon = o->worldPosition();
                EXPECT_NEAR(at.x, spoon.x, 1.2) << m.what << " " << size << ": a tap on the drawn spoon finds it";
                EXPECT_NEAR(at.y, spoon.y, 0.6) << m.what << " " << size;
            }
        }
    }
}

// The leave chord's ring: dots round the middle, lit clockwise from the top as the hold goes
// on; nothing at all while the chord is not held.
TEST(Overlay, TheLeaveRingLightsItsDotsClockwiseAsTheHoldGoesOn) {
    TestWorld w;
    w.loadSceneText("Plain", R"({"scene": "Plain", "background": "#000080", "objects": []})");
    const int width = 1280, height = 720;
    const Rect ring = layoutOverlay(width, height).leaveRing;
    const float cx = ring.x + ring.w / 2, cy = ring.y + ring.h / 2, r = ring.w / 2 - ring.w * 0.055f;
    // The dot at a clock position (0..23, 0 at the top) is lit: yellow, not grey.
    auto lit = [&](const Shot& s, int i) {
        float a = 2 * 3.14159265f * static_cast<float>(i) / 24;
        int x = static_cast<int>(cx + r * std::sin(a)) + 4, y = static_cast<int>(cy - r * std::cos(a)) + 4;  // off the highlight
        const auto* p = reinterpret_cast<const unsigned char*>(&s.rgba[(static_cast<size_t>(y) * width + static_cast<size_t>(x)) * 4]);
        return p[0] > 200 && p[1] > 170 && p[2] < 120;
    };
    for (float held : {0.0f, 0.26f, 0.5f, 0.99f}) {
        OverlayState ov;
        ov.leaveHeld = held;
        Shot s = shoot(w, ov, width, height, "leave_ring");
        if (held == 0) {
            int drawn = 0;
            for (int y = 0; y < height; y += 4)
                for (int x = 0; x < width; x += 4) drawn += !s.isBackground(x, y);
            EXPECT_EQ(drawn, 0) << "nothing while the chord is not held";
            continue;
        }
        const int litDots = static_cast<int>(held * 24);
        for (int i = 0; i < 24; ++i) EXPECT_EQ(lit(s, i), i < litDots) << "held " << held << ", dot " << i;
    }
}

TEST(Overlay, CardAndCloseButtonAreWhereTheTapsGo) {
    TestWorld w;
    w.loadSceneText("Plain", R"({"scene": "Plain", "background": "#000080", "objects": []})");
    OverlayState ov;
    ov.card = true;
    Shot before = shoot(w, ov, 1280, 720, "card_early");
    ov.cardClose = true;
    Shot after = shoot(w, ov, 1280, 720, "card");
    OverlayLayout l = layoutOverlay(1280, 720);
    int cx = static_cast<int>(l.close.x + l.close.w / 2), cy = static_cast<int>(l.close.y + l.close.h / 2);
    EXPECT_GE(l.close.w, 80);                          // large enough for a grown-up's thumb
    EXPECT_NE(before.lum(cx, cy), after.lum(cx, cy));  // the button appears only later
    // Nothing of the game shows through around the card.
    EXPECT_FALSE(after.isBackground(5, 5));
}

TEST(Overlay, GateShowsTheProductAndAPadOfKeysThatDimWhileShut) {
    TestWorld w;
    w.loadSceneText("Plain", R"({"scene": "Plain", "background": "#000080", "objects": []})");
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{390, 844}}) {
        OverlayState ov;
        ov.gate = true;
        ov.gateA = 7;
        ov.gateB = 8;
        ov.gateTyped = "5";
        Shot open = shoot(w, ov, width, height, width > height ? "gate" : "gate_tall");
        ov.gateTyped.clear();
        ov.gatePause = 9;
        Shot shut = shoot(w, ov, width, height, width > height ? "gate_shut" : "gate_shut_tall");
        OverlayLayout l = layoutOverlay(width, height);
        for (int k = 0; k < kGateKeys; ++k) {
            // Each key is bright with a dark label in its middle; dimmed while the pad is shut.
            const Rect& t = l.keys[k];
            int edgeX = static_cast<int>(t.x + t.w * 0.15f), midY = static_cast<int>(t.y + t.h * 0.5f);
            EXPECT_GT(open.lum(edgeX, midY), 200) << width << "x" << height << " key " << k;
            EXPECT_LT(shut.lum(edgeX, midY), 170) << width << "x" << height << " key " << k;
            int dark = 0;
            for (int y = static_cast<int>(t.y + t.h * 0.3f); static_cast<float>(y) < t.y + t.h * 0.7f; ++y)
                for (int x = static_cast<int>(t.x + t.w * 0.3f); static_cast<float>(x) < t.x + t.w * 0.7f; ++x)
                    dark += open.lum(x, y) < 100;
            EXPECT_GT(dark, 20) << width << "x" << height << " key " << k;
        }
        // The typed digit shows in the first slot only.
        auto inked = [](const Shot& s, const Rect& r) {
            int n = 0;
            for (int y = static_cast<int>(r.y + r.h * 0.25f); static_cast<float>(y) < r.y + r.h * 0.75f; ++y)
                for (int x = static_cast<int>(r.x + r.w * 0.25f); static_cast<float>(x) < r.x + r.w * 0.75f; ++x) n += s.lum(x, y) < 100;
            return n;
        };
        EXPECT_GT(inked(open, l.slots[0]), 20) << width << "x" << height;
        EXPECT_EQ(inked(open, l.slots[1]), 0) << width << "x" << height;
    }
}

}  // namespace
}  // namespace dk
