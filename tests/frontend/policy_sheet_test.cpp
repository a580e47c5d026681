// SPDX-License-Identifier: GPL-3.0-or-later
// The privacy policy's own copy: read from the shipped file, shown when the page cannot be
// (no network, no browser), put away by the grown-up, drawn over everything.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/front_loop.h"
#include "app/link_opener.h"
#include "app/policy_sheet.h"
#include "platform/testing/test_world.h"

namespace dk {
namespace {

// Follows the policy text from file to screen, and checks when it is shown at all. textParagraphs
// splits the file, PolicySheet keeps the result as a title and a body, and FrontLoop and
// appendOverlay turn the sheet into taps taken and commands drawn. The choice to show it rests
// with SafeLinkOpener, which either starts a browser or calls back for the copy, depending on the
// network and on how xdg-open ends. PolicyLink puts plain fields in place of those outside parts,
// while one test starts a real shell to check the true spawner.
TEST(PolicySheet, ParagraphsAreTheRunsOfLinesBetweenBlankOnes) {
    // Lines are trimmed at both ends, carriage returns included, and joined by one space, so "  A"
    // and "  B  " become "A B". A line of only spaces or tabs counts as blank, several blank lines
    // part paragraphs just once, and a tab inside a line becomes a space.
    struct Case {
        const char* text;
        std::vector<std::string> paragraphs;
    } cases[] = {
        {"", {}},
        {"\n \n\t\n", {}},
        {"Title\n\nOne line.\nTwo lines.\n", {"Title", "One line. Two lines."}},
        {"  Title  \r\n\r\n  A\r\n  B  \r\n\n\n\nC", {"Title", "A B", "C"}},
        {"No newline at the end", {"No newline at the end"}},
        {"a\tb\n \nc", {"a b", "c"}},
    };
    for (const Case& c : cases) EXPECT_EQ(textParagraphs(c.text), c.paragraphs) << c.text;
}

TEST(PolicySheet, ShowsTheShippedCopyWithTheAddressLastAndNothingWithoutIt) {
    PolicySheet shipped(findPolicyCopy("/nowhere/drink-kitchen"));  // the source tree's copy
    ASSERT_TRUE(shipped.show("https://example.org/privacy"));
    EXPECT_TRUE(shipped.visible());
    EXPECT_EQ(shipped.title(), "Drink Kitchen: privacy policy");
    EXPECT_NE(shipped.body().find("collects nothing"), std::string::npos);
    EXPECT_NE(shipped.body().find("\n\n"), std::string::npos) << "paragraphs stay apart";
    // 27 is the length of the address, so this compares the very end of the body. Change both
    // together.
    EXPECT_EQ(shipped.body().substr(shipped.body().size() - 27), "https://example.org/privacy");
    shipped.close();
    EXPECT_FALSE(shipped.visible());

    // Three ways to have no text: no path, a path to nothing, and a file that opens but is empty.
    // In each case show() must return false and leave the sheet hidden, or the player would face
    // an empty panel.
    for (const char* file : {"", "/nonexistent/privacy-policy.txt", "/dev/null"}) {
        PolicySheet missing(file);
        EXPECT_FALSE(missing.show("https://example.org/privacy")) << file;
        EXPECT_FALSE(missing.visible()) << file;
    }
}

TEST(PolicySheet, ADefaultRouteThatIsUpMeansANetwork) {
    const std::string v4Head = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    // A default route has an all-zero destination and mask. Flags 0003 means up (1) and through a
    // gateway (2).
    const std::string v4Default = "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";
    // Up as well, but its destination is not zero, so it reaches only the local network.
    const std::string v4Local = "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
    // Differs from the default route above only in its flags: 0002 lacks the "up" bit.
    const std::string v4Down = "eth0\t00000000\t0102A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n";
    const std::string v6Default =
        "00000000000000000000000000000000 00 00000000000000000000000000000000 00 fe800000000000000000000000000001 00000400 00000001 "
        "00000000 00000003 wlan0\n";
    // The destination is all zeros, as in a real default, but the flags 00200200 have the lowest
    // bit clear, so the route isn't up. Looking at the destination alone would report a network on
    // a machine that has none.
    const std::string v6Reject =
        "00000000000000000000000000000000 00 00000000000000000000000000000000 00 00000000000000000000000000000000 ffffffff 00000001 "
        "00000000 00200200 lo\n";
    const std::string v6Local =
        "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 00000000000000000000000000000000 00000100 00000001 "
        "00000000 00000001 wlan0\n";
    struct Case {
        const char* name;
        std::string v4, v6;
        bool up;
    } cases[] = {
        {"an IPv4 default route", v4Head + v4Local + v4Default, "", true},
        {"an IPv6 default route", v4Head + v4Local, v6Local + v6Default, true},
        {"only the local network", v4Head + v4Local, v6Local, false},
        {"a default route that is down", v4Head + v4Down, "", false},
        {"the kernel's rejecting IPv6 default on lo", v4Head, v6Reject + v6Local, false},
        {"empty tables", v4Head, "", false},
        {"garbage", "nonsense", "also nonsense", false},
    };
    // One usable default route in either table is enough. Text that isn't a table gives false, the
    // same as having no route.
    for (const Case& c : cases) EXPECT_EQ(hasDefaultRoute(c.v4, c.v6), c.up) << c.name;
}

/// The link opener's policy link, past the gate, with a fake network, spawner and xdg-open end.
struct PolicyLink {
    GrownUpGate gate{42};
    // The opener's initializer takes the config and the gate, and members are built in the order
    // they are declared, so both must stay above it.
    FrontConfig config;
    std::vector<std::vector<std::string>> spawned;
    int spawnResult = 0;
    bool online = true;
    std::optional<int> exitCode;  ///< what the started xdg-open has ended with (nullopt: running)
    int copies = 0;
    // The callbacks here and in the constructor capture this, so a PolicyLink must stay where it
    // was built: a copy's opener would go on using the fields of the first.
    SafeLinkOpener opener{config, SafeLinkOpener::Mode::Window, &gate, [this](const std::vector<std::string>& argv) {
                              spawned.push_back(argv);
                              return spawnResult;
                          }};
    PolicyLink() {
        opener.setOfflineCopy([this] { ++copies; }, [this] { return online; }, [this] { return exitCode; });
    }
    // Opens the link and answers the gate by typing the product digit by digit: for 56, 56 / 10
    // gives 5 and 56 % 10 gives 6. That works only for two-digit products. A failed ASSERT leaves
    // just this helper, not the test that called it.
    void pass(LinkTarget target) {
        opener.open(target);
        ASSERT_TRUE(gate.visible());
        gate.press(gate.product() / 10, 0);
        ASSERT_EQ(gate.press(gate.product() % 10, 0), GrownUpGate::Press::Passed);
    }
};

TEST(PolicySheet, ThePolicyLinkShowsTheCopyWhenThePageCannotBeShown) {
    // An error from xdg-open brings up the copy only while the opener is still watching. An end
    // with 3 at 0.3 s shows it; an end with 1 at 60 s, after a poll past kWatchSeconds, doesn't,
    // since a browser had evidently been running. Only the policy link has a copy to fall back on,
    // so the store and studio links never show it.
    struct Case {
        const char* name;
        LinkTarget target;
        bool online;
        int spawnResult;
        std::vector<std::pair<double, std::optional<int>>> polls;  ///< time, xdg-open's end by then
        bool spawns;
        int copies;
    } cases[] = {
        {"online, and a browser takes the page", LinkTarget::PrivacyPolicy, true, 0, {{0, std::nullopt}, {1, 0}}, true, 0},
        {"no network: the copy, and no browser started", LinkTarget::PrivacyPolicy, false, 0, {}, false, 1},
        {"xdg-open cannot start", LinkTarget::PrivacyPolicy, true, 2, {}, true, 1},
        {"xdg-open finds no browser", LinkTarget::PrivacyPolicy, true, 0, {{0, std::nullopt}, {0.3, 3}}, true, 1},
        {"a browser closed much later with an error",
         LinkTarget::PrivacyPolicy,
         true,
         0,
         {{0, std::nullopt}, {SafeLinkOpener::kWatchSeconds + 1, std::nullopt}, {60, 1}},
         true,
         0},
        {"the store page offline opens as before, without the copy", LinkTarget::StorePage, false, 0, {{0, 4}}, true, 0},
        {"the studio page with no browser shows no copy", LinkTarget::StudioPage, true, 2, {{0, 3}}, true, 0},
    };
    for (const Case& c : cases) {
        PolicyLink link;
        // The fakes are set before pass(), because the opener asks about the network and spawns as
        // soon as the gate is passed.
        link.online = c.online;
        link.spawnResult = c.spawnResult;
        link.pass(c.target);
        for (const auto& [at, code] : c.polls) {
            link.exitCode = code;
            link.opener.poll(at);
        }
        // The last exit code is still set here, so this late poll would show a second copy if the
        // opener handled the same end twice.
        link.opener.poll(100);
        EXPECT_EQ(!link.spawned.empty(), c.spawns) << c.name;
        EXPECT_EQ(link.copies, c.copies) << c.name;
    }
}

TEST(PolicySheet, TheRealSpawnersEndIsSeenAndOnlyOnce) {
    ASSERT_EQ(SafeLinkOpener::spawnDetached({"sh", "-c", "exit 3"}), 0);
    std::optional<int> code;
    for (int i = 0; i < 500 && !code; ++i) {  // the child runs on its own; give it up to 5 s
        usleep(10000);
        code = SafeLinkOpener::lastSpawnExit();
    }
    // Stops the test if the child's end was never seen, since reading an empty optional below
    // would be undefined.
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 3);
    EXPECT_FALSE(SafeLinkOpener::lastSpawnExit().has_value()) << "reaped once";
}

// Drives a real FrontLoop with the sheet already up, over a scene with no objects. Each call of
// pass() is one turn of the loop.
class PolicySheetLoop : public ::testing::Test {
protected:
    static constexpr int kW = 1280, kH = 720;
    void SetUp() override {
        world.loadSceneText("s", R"({"objects": []})");
        loop.setSheet(&sheet);
        ASSERT_TRUE(sheet.show("https://example.org/privacy"));
    }
    void pass(const std::vector<FrontEvent>& events) {
        // The clock moves on by one step for each pass. Events go in after beginPass() and before
        // startFrames(), so the frames run here are the ones that would see any input the sheet
        // let through.
        now += FrameClock::kStep;
        loop.beginPass(now, kW, kH, false);
        for (const FrontEvent& e : events) loop.handle(e);
        loop.startFrames();
        while (loop.runFrame(world.engine())) {}
        loop.endPass();
    }
    static Vec2 centre(const Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }
    static FrontEvent down(Vec2 p) { return {FrontEvent::PointerDown, p}; }
    static FrontEvent up(Vec2 p) { return {FrontEvent::PointerUp, p}; }

    TestWorld world;
    HouseAds ads{HouseAds::Mode::Show, 0};
    GrownUpGate gate{42};
    PolicySheet sheet{findPolicyCopy("/nowhere/drink-kitchen")};
    // Must be declared before the loop, which takes it as its starting time.
    double now = 1;
    FrontLoop loop{ads, gate, now};
};

TEST_F(PolicySheetLoop, TheCopyTakesEveryTapUntilItIsPutAway) {
    const OverlayLayout l = layoutOverlay(kW, kH);
    // The points come from the same layout size that pass() gives the loop, so they hit what the
    // loop tests against. The point off the panel lies halfway between the screen's left edge and
    // the panel.
    const Vec2 text = centre(l.sheetBody), closeAt = centre(l.sheetClose), off{l.sheetPanel.x / 2, kH / 2.0f};
    // Closing by the button needs the press and the release both on it, so a finger that slides on
    // or off leaves the sheet up.
    struct Case {
        const char* name;
        std::vector<FrontEvent> events;
        bool stillUp;
    } cases[] = {
        {"a tap on the text", {down(text), up(text)}, true},
        {"a press on the close button let go on the text", {down(closeAt), up(text)}, true},
        {"a press on the text let go on the close button", {down(text), up(closeAt)}, true},
        {"a key that is not the back key", {{FrontEvent::Key, {}, 'a'}}, true},
        {"a tap on the close button", {down(closeAt), up(closeAt)}, false},
        {"a tap off the panel", {down(off), up(off)}, false},
        {"the back key", {{FrontEvent::Key, {}, keys::Back}}, false},
    };
    for (const Case& c : cases) {
        // Shown again for every case, since the case before may have closed it. The empty pass
        // then lets the loop run once with the sheet up before any event comes.
        sheet.show("https://example.org/privacy");
        pass({});
        EXPECT_TRUE(loop.overlayUp()) << c.name;
        OverlayState ov = loop.overlay();
        EXPECT_TRUE(ov.sheet) << c.name;
        EXPECT_EQ(ov.sheetTitle, sheet.title()) << c.name;
        pass(c.events);
        EXPECT_EQ(sheet.visible(), c.stillUp) << c.name;
        // Holds for the closing cases too: the tap that puts the sheet away must not also press
        // something in the game beneath.
        EXPECT_FALSE(world.engine().input().pointerWentDown()) << c.name << ": the game saw the tap";
        EXPECT_FALSE(world.engine().input().backPressed()) << c.name << ": the game saw the back key";
        sheet.close();
    }
}

TEST_F(PolicySheetLoop, ItIsDrawnOverEverythingWithItsCloseButtonWhereTheTapGoes) {
    gate.ask("https://example.org/", {});
    OverlayState ov;
    // The gate is up at the same time, so the order of the list shows that the sheet is drawn
    // after it.
    ov.gate = true;
    ov.sheet = true;
    ov.sheetTitle = sheet.title();
    ov.sheetBody = sheet.body();
    DrawList list;
    // The output size must match the one given to layoutOverlay() below, or the positions couldn't
    // be compared.
    list.outW = kW;
    list.outH = kH;
    appendOverlay(list, ov);
    const OverlayLayout l = layoutOverlay(kW, kH);
    // Guards the look-ups from the end of the list. Later commands are drawn over earlier ones,
    // and the last three are expected to be title, body and close button.
    ASSERT_GE(list.cmds.size(), 4u);
    const DrawCmd& last = list.cmds.back();
    EXPECT_EQ(list.str(last), "shell/btn_close.svg");
    // The picture is placed by its centre while the layout gives the corner, hence half the width:
    // a button at 100 that is 40 wide is drawn at 120.
    EXPECT_FLOAT_EQ(last.x, l.sheetClose.x + l.sheetClose.w / 2);
    EXPECT_FLOAT_EQ(last.y, l.sheetClose.y + l.sheetClose.h / 2);
    const DrawCmd& body = list.cmds[list.cmds.size() - 2];
    EXPECT_EQ(body.kind, DrawKind::Text);
    EXPECT_EQ(list.str(body), sheet.body());
    EXPECT_GT(body.wrapWidth, 0);
    const DrawCmd& title = list.cmds[list.cmds.size() - 3];
    EXPECT_EQ(list.str(title), sheet.title());
    EXPECT_TRUE(title.flags & kDrawBold);
    EXPECT_TRUE(l.sheetPanel.contains({l.sheetClose.x, l.sheetClose.y}));
    // The body's last point inside is one short of x + w and y + h, so 1 is taken off before
    // asking the panel.
    EXPECT_TRUE(l.sheetPanel.contains({l.sheetBody.x + l.sheetBody.w - 1, l.sheetBody.y + l.sheetBody.h - 1}));
    EXPECT_LE(l.sheetTitle.y + l.sheetTitle.h, l.sheetBody.y);
}

}  // namespace
}  // namespace dk
