// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing only what changed: a frame drawn over the last one must come out exactly as the same
// frame drawn whole, whatever changed between them, and in every scene of the game as it runs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "app/game_host.h"
#include "app/overlay.h"
#include "app/play/play_runner.h"
#include "platform/scene_draw_list.h"
#include "platform/sdl/offscreen.h"

namespace dk {
namespace {

std::string assets() { return DK_SOURCE_DIR "/assets"; }

std::string pixels(const DrawList& list) {
    std::string rgba, error;
    EXPECT_TRUE(sdl::renderPixels(list, assets(), rgba, &error)) << error;
    return rgba;
}

/// The frame drawn from nothing, as a reference.
std::string pixelsWhole(const DrawList& list) {
    sdl::forgetOffscreenFrame();
    return pixels(list);
}

/// Index of the first pixel that differs, or -1.
long firstDifference(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return static_cast<long>(i / 4);
    return -1;
}

/// A menu-like frame: backdrop, a full picture, buttons, a turned and a stretched picture,
/// text, a see-through fill and a clipped picture.
DrawList baseFrame() {
    DrawList l;
    l.outW = 640;
    l.outH = 360;
    l.fill({0, 0, 640, 360}, {0, 0, 0, 1});
    l.image("shell/bg_menu.svg", {0, 0, 640, 360}, {1, 1, 1, 1});
    l.image("shell/shine.svg", {220, 20, 200, 200}, {1, 1, 1, 1}, 30);
    l.image("shell/btn_play.svg", {270, 200, 100, 100}, {1, 1, 1, 1});
    l.image("shell/btn_sound_on.svg", {560, 20, 50.3f, 50.7f}, {1, 1, 1, 1});
    l.text("Hello", {320, 160}, 40, true, {1, 1, 1, 1});
    l.fill({0, 300, 640, 60}, {0, 0, 0.5f, 0.5f});
    l.clip({0, 0, 100, 100});
    l.image("shell/btn_exit.svg", {40, 40, 100, 100}, {1, 1, 1, 1});
    l.clipOff();
    return l;
}

TEST(FrameCache, AChangeAfterACachedFrameShows) {
    struct Case {
        const char* what;
        std::function<void(DrawList&)> change;
    } cases[] = {
        {"a button moves", [](DrawList& l) { l.cmds[3].x += 7; }},
        {"a button moves half a pixel", [](DrawList& l) { l.cmds[3].x += 0.5f; }},
        {"a button is tinted",
         [](DrawList& l) {
             l.cmds[3].color = {0.5f, 0.5f, 1, 1};
         }},
        {"a button fades", [](DrawList& l) { l.cmds[3].color.a = 0.4f; }},
        {"a button goes", [](DrawList& l) { l.cmds.erase(l.cmds.begin() + 3); }},
        {"a button grows", [](DrawList& l) { l.cmds[3].w = l.cmds[3].h = 110; }},
        {"the turned picture turns on", [](DrawList& l) { l.cmds[2].angle += 0.2f; }},
        {"the stretched picture moves under the text", [](DrawList& l) { l.cmds[4].y += 120; }},
        {"a picture comes in front",
         [](DrawList& l) {
             DrawList extra;
             extra.image("shell/btn_more.svg", {300, 140, 60, 60}, {1, 1, 1, 1});
             DrawCmd c = extra.cmds[0];
             c.str = l.strings.intern("shell/btn_more.svg");
             l.cmds.insert(l.cmds.begin() + 6, c);
         }},
        {"the text changes", [](DrawList& l) { l.cmds[5].str = l.strings.intern("Hullo"); }},
        {"the see-through fill darkens", [](DrawList& l) { l.cmds[6].color.a = 0.8f; }},
        {"the clip widens", [](DrawList& l) { l.cmds[7].w = 200; }},
        {"the backdrop changes colour",
         [](DrawList& l) {
             l.cmds[1].color = {1, 0.5f, 0.5f, 1};
         }},
        {"the picture under everything moves", [](DrawList& l) { l.cmds[1].x -= 3; }},
    };
    for (const Case& c : cases) {
        DrawList before = baseFrame(), after = baseFrame();
        c.change(after);
        std::string old = pixelsWhole(before);
        std::string cached = pixels(after);  // drawn over `before`
        std::string whole = pixelsWhole(after);
        EXPECT_NE(firstDifference(old, whole), -1) << c.what << ": the change shows nowhere, the case tests nothing";
        EXPECT_EQ(firstDifference(cached, whole), -1) << c.what;
        // And back again: the old frame returns exactly.
        EXPECT_EQ(firstDifference(pixels(before), old), -1) << c.what << ", undone";
    }
}

TEST(FrameCache, AFrameWithoutABackdropIsDrawnOverTheLastOneWhole) {
    // Nothing under the picture: what shows there is what the output held, so no region of it
    // can be redrawn on its own. The frame must come out as drawn whole over the last one.
    DrawList green;
    green.outW = 320;
    green.outH = 180;
    green.fill({0, 0, 320, 180}, {0, 0.5f, 0, 1});
    DrawList here = green, there = green;
    here.cmds.clear();
    here.image("shell/btn_play.svg", {100, 40, 100, 100}, {1, 1, 1, 1});
    there.cmds.clear();
    there.image("shell/btn_play.svg", {130, 40, 100, 100}, {1, 1, 1, 1});

    pixelsWhole(green);
    pixels(here);
    std::string cached = pixels(there);
    pixelsWhole(green);
    pixelsWhole(here);
    std::string whole = pixelsWhole(there);
    EXPECT_EQ(firstDifference(cached, whole), -1);
    // The old button still shows beside the new one: nothing painted it out.
    pixelsWhole(green);
    EXPECT_NE(firstDifference(whole, pixelsWhole(there)), -1);
}

/// A pointer that sweeps the screen, pressing now and then: menus open, things get dragged.
InputState sweep(int f) {
    InputState in;
    float t = static_cast<float>(f);
    in.pointer = {640 + 500 * std::sin(t * 0.031f), 360 + 300 * std::cos(t * 0.047f)};
    in.pointerHeld = f % 50 > 30 && f % 50 < 45;
    return in;
}

TEST(FrameCache, EveryScenePlaysOutAsIfDrawnWhole) {
    std::string dataDir = makeTempDataDir();
    for (const char* scene : {"01MainMenu", "02Selection", "03MakeMilkShake", "04MakeJuice", "05FunCorner", "06FruitBoard", "07MudCleaning",
                              "08ItemHunt", "09FruitSlicing"}) {
        HostOptions o;
        o.assetsDir = assets();
        o.soundsDir = GameHost::findSounds("/proc/self/exe", o.assetsDir);
        o.dataDir = dataDir;
        GameHost host(o, nullptr, nullptr, [] {});
        ASSERT_EQ(host.start(scene), "") << scene;
        DrawList list;
        OverlayState overlay;
        for (int f = 0; f < 90; ++f) {
            host.engine().frame(sweep(f));
            (void)host.engine().takeAudioEvents();
            overlay.banner = f >= 40 && f < 70;
            buildSceneDrawList(host.engine(), 640, 360, list);
            appendOverlay(list, overlay);
            std::string cached = pixels(list);
            if (f % 6 != 5) continue;
            EXPECT_EQ(firstDifference(cached, pixelsWhole(list)), -1) << scene << " frame " << f;
        }
    }
    removeTempDataDir(dataDir);
}

}  // namespace
}  // namespace dk
