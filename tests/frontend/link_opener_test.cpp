// The link opener: only plain web addresses reach xdg-open, as one argument, and only after
// the grown-ups' gate; headless runs and the kiosk open nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/grown_up_gate.h"
#include "app/link_opener.h"

namespace dk {
namespace {

TEST(LinkOpener, OnlyPlainWebAddressesAreSafe) {
    struct Case {
        const char* address;
        bool safe;
    } cases[] = {
        {"https://www.pebblecup-games.com/drink-kitchen", true},
        {"http://example.org/a?b=c&d=e#top", true},
        {"https://example.org:8443/path%20with%20escapes", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"JAVASCRIPT:alert(1)", false},
        {"data:text/html,<b>hi</b>", false},
        {"mailto:someone@example.org", false},
        {"ftp://example.org/", false},
        {"", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"https://example.org/a b", false},          // space
        {"https://example.org/\"; rm -rf ~", false},  // quote
        {"https://example.org/'x'", false},
        {"https://example.org/`id`", false},
        {"https://example.org/$(id)", true},          // harmless without a shell
        {"https://example.org/\\x", false},
        {"https://example.org/\nx", false},           // control characters
        {"https://example.org/\tx", false},
        {"https://example.org/<script>", false},
        {" https://example.org/", false},
        {"https://exämple.org/", false},             // non-ASCII: should be punycode
    };
    for (const Case& c : cases) EXPECT_EQ(isSafeWebAddress(c.address), c.safe) << c.address;
}

struct Spawned {
    std::vector<std::vector<std::string>> calls;
    SafeLinkOpener::SpawnFn fn() {
        return [this](const std::vector<std::string>& argv) {
            calls.push_back(argv);
            return 0;
        };
    }
};

FrontConfig withStore(const std::string& store) {
    FrontConfig c;
    c.storeUrl = store;
    return c;
}

TEST(LinkOpener, UnsafeAddressesAreRefusedInEveryMode) {
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://x.org/a b", "https://x.org/\"quoted\""}) {
        for (auto mode : {SafeLinkOpener::Mode::Window, SafeLinkOpener::Mode::Headless}) {
            Spawned spawned;
            GrownUpGate gate;
            SafeLinkOpener opener(withStore(bad), mode, &gate, spawned.fn());
            EXPECT_EQ(opener.open(LinkTarget::StorePage), "") << bad;
            EXPECT_FALSE(gate.visible()) << bad;
            EXPECT_FALSE(opener.launch(bad)) << bad;  // even past the gate
            EXPECT_TRUE(spawned.calls.empty()) << bad;
        }
    }
}

TEST(LinkOpener, WindowAsksTheGateThenSpawnsXdgOpenWithOneArgument) {
    Spawned spawned;
    GrownUpGate gate(42);
    FrontConfig config;
    SafeLinkOpener opener(config, SafeLinkOpener::Mode::Window, &gate, spawned.fn());
    EXPECT_EQ(opener.open(LinkTarget::PrivacyPolicy), config.privacyUrl);
    ASSERT_TRUE(gate.visible());
    EXPECT_TRUE(spawned.calls.empty());  // nothing opens before a grown-up answers
    int right = -1;
    for (int i = 0; i < 4; ++i)
        if (gate.tile(i) == gate.a() + gate.b()) right = i;
    ASSERT_GE(right, 0);
    EXPECT_TRUE(gate.answer(right));
    ASSERT_EQ(spawned.calls.size(), 1u);
    EXPECT_EQ(spawned.calls[0], (std::vector<std::string>{"xdg-open", config.privacyUrl}));
}

TEST(LinkOpener, AWrongAnswerClosesTheGateAndOpensNothing) {
    for (int wrongKind = 0; wrongKind < 2; ++wrongKind) {
        Spawned spawned;
        GrownUpGate gate(7);
        SafeLinkOpener opener(FrontConfig{}, SafeLinkOpener::Mode::Window, &gate, spawned.fn());
        opener.open(LinkTarget::StudioPage);
        int wrong = -1;  // a tap off the tiles
        if (wrongKind == 0)
            for (int i = 0; i < 4; ++i)
                if (gate.tile(i) != gate.a() + gate.b()) wrong = i;
        EXPECT_FALSE(gate.answer(wrong));
        EXPECT_FALSE(gate.visible());
        EXPECT_FALSE(gate.answer(0));  // a closed gate takes no more answers
        EXPECT_TRUE(spawned.calls.empty());
    }
}

TEST(LinkOpener, HeadlessAndKioskOpenNothing) {
    Spawned spawned;
    FrontConfig config;
    SafeLinkOpener headless(config, SafeLinkOpener::Mode::Headless, nullptr, spawned.fn());
    EXPECT_EQ(headless.open(LinkTarget::StorePage), config.storeUrl);  // so the trace shows it
    SafeLinkOpener kiosk(config, SafeLinkOpener::Mode::Kiosk, nullptr, spawned.fn());
    EXPECT_EQ(kiosk.open(LinkTarget::StorePage), "");
    EXPECT_TRUE(spawned.calls.empty());
}

TEST(LinkOpener, RealSpawnerPassesTheAddressAsOneArgumentWithoutAShell) {
    // A stand-in for xdg-open writes out the argument it got. Through a shell, the quote and
    // the semicolon would split the string and run `touch`; through posix_spawnp it arrives
    // whole, as one argument.
    char path[] = "/tmp/dk-spawn-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    std::string pwned = path;
    pwned.append(".pwned");
    std::string evil = "https://x.org/\"; touch ";
    evil.append(pwned).append("; echo \"");
    ASSERT_EQ(SafeLinkOpener::spawnDetached({"sh", "-c", "printf '%s' \"$1\" > \"$2.tmp\" && mv \"$2.tmp\" \"$2\"", "sh", evil, path}), 0);
    std::string got;
    for (int i = 0; i < 500 && got.empty(); ++i) {  // the child runs on its own; give it up to 5 s
        usleep(10000);
        if (FILE* f = std::fopen(path, "r")) {
            char buf[512] = {};
            got.assign(buf, std::fread(buf, 1, sizeof buf - 1, f));
            std::fclose(f);
        }
    }
    EXPECT_EQ(got, evil);
    EXPECT_NE(access(pwned.c_str(), F_OK), 0);
    unlink(path);
}

TEST(GrownUpGate, SumsAreSmallAndTheTilesHoldTheAnswerOnce) {
    GrownUpGate gate(1234);
    for (int round = 0; round < 200; ++round) {
        gate.ask("https://x.org/", {});
        int sum = gate.a() + gate.b();
        EXPECT_GE(gate.a(), 2);
        EXPECT_LE(gate.a(), 7);
        EXPECT_GE(gate.b(), 2);
        EXPECT_LE(gate.b(), 7);
        int hits = 0;
        for (int i = 0; i < 4; ++i) {
            hits += gate.tile(i) == sum;
            EXPECT_GE(gate.tile(i), 1);
            for (int j = 0; j < i; ++j) EXPECT_NE(gate.tile(i), gate.tile(j));
        }
        EXPECT_EQ(hits, 1);
        EXPECT_EQ(gate.question(), std::to_string(gate.a()) + " + " + std::to_string(gate.b()) + " = ?");
        gate.close();
    }
}

}  // namespace
}  // namespace dk
