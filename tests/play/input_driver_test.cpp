// SPDX-License-Identifier: GPL-3.0-or-later
// The player's hand that plays and the monkey drive the game with.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/play/input_driver.h"
#include "platform/audio_source.h"
#include "platform/testing/test_world.h"

namespace dk {
namespace {
struct Chirper : Script {
    void update() override { object().audio()->playOneShot("click"); }
};
}  // namespace
}  // namespace dk
DK_SCRIPT_NAME(dk::Chirper);

namespace dk {
namespace {

// Nothing plays sounds in a headless run, so nothing may keep them: a run of a million monkey
// events grew by 11 kB every thousand when the engine's sound queue was never emptied.
TEST(InputDriver, EveryWayOfRunningFramesLetsGoOfTheirSounds) {
    TestWorld w;
    w.registry.add(ClassBuilder<Chirper>("Chirper").build());
    w.loadSceneText("s", R"({"objects": [{"name": "Bird", "audio": {"clip": "click"}, "scripts": [{"class": "Chirper"}],
                                            "colliders": [{"type": "box", "size": [2, 2]}]}]})");
    InputDriver hand(w.engine());
    Vec2 bird = w.engine().screenPointOf(w.obj("Bird"));
    struct Case {
        const char* name;
        void (*run)(InputDriver& hand, Vec2 at);
    } cases[] = {
        {"frames", [](InputDriver& h, Vec2) { h.frames(300); }},
        {"tap", [](InputDriver& h, Vec2 at) { h.tap(at); }},
        {"drag",
         [](InputDriver& h, Vec2 at) {
             h.press(at);
             h.moveTo(at + Vec2{50, 0}, 30);
             h.release();
         }},
        {"key", [](InputDriver& h, Vec2) { h.key(keys::Back); }},
    };
    for (const Case& c : cases) {
        uint64_t before = w.engine().frameCount();
        c.run(hand, bird);
        EXPECT_GT(w.engine().frameCount(), before) << c.name;
        EXPECT_TRUE(w.engine().takeAudioEvents().empty()) << c.name;
    }
    EXPECT_NE(std::count(w.trace.events.begin(), w.trace.events.end(), std::string("sound click")), 0) << "the sounds are still traced";
}

}  // namespace
}  // namespace dk
