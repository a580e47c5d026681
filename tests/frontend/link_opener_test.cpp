// SPDX-License-Identifier: GPL-3.0-or-later
// The link opener: only plain web addresses reach xdg-open, as one argument, and only after
// the grown-ups' gate; headless runs and the kiosk open nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/grown_up_gate.h"
#include "app/link_opener.h"
#include "support/temp_folder.h"

namespace dk {
namespace {

// Each row is judged by itself: passing takes an http or https scheme, a host and no character
// from the refused rows. The refused rows differ from a good address in one respect where they
// can, so a failure points at a single rule, and the message prints the address that broke it.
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
        {"https://example.org/a b", false},           // space
        {"https://example.org/\"; rm -rf ~", false},  // quote
        {"https://example.org/'x'", false},
        {"https://example.org/`id`", false},
        {"https://example.org/$(id)", true},  // harmless without a shell
        {"https://example.org/\\x", false},
        {"https://example.org/\nx", false},  // control characters
        {"https://example.org/\tx", false},
        {"https://example.org/<script>", false},
        {" https://example.org/", false},
        {"https://exämple.org/", false},  // non-ASCII: should be punycode
    };
    for (const Case& c : cases) EXPECT_EQ(isSafeWebAddress(c.address), c.safe) << c.address;
}

// Stands in for the process launcher and keeps every argument list it is handed. The function from
// fn() holds a pointer to this object, so a Spawned must outlive the opener that uses it and must
// not be moved; the tests declare it before the opener for that reason.
struct Spawned {
    std::vector<std::vector<std::string>> calls;
    SafeLinkOpener::SpawnFn fn() {
        return [this](const std::vector<std::string>& argv) {
            calls.push_back(argv);
            // Zero means the launch worked. The callback test further down returns 2 instead, to
            // play a missing browser.
            return 0;
        };
    }
};

// Only the store address is replaced, so opening LinkTarget::StorePage is what brings the address
// under test to the opener.
FrontConfig withStore(const std::string& store) {
    FrontConfig c;
    c.storeUrl = store;
    return c;
}

// Headless normally returns the address it would open, so an empty string there can only come from
// the refusal. In a window, the refusal has to come before the gate: a question must not go up for
// an address that would be turned down anyway.
TEST(LinkOpener, UnsafeAddressesAreRefusedInEveryMode) {
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://x.org/a b", "https://x.org/\"quoted\""}) {
        for (auto mode : {SafeLinkOpener::Mode::Window, SafeLinkOpener::Mode::Headless}) {
            Spawned spawned;
            GrownUpGate gate;
            SafeLinkOpener opener(withStore(bad), mode, &gate, spawned.fn());
            EXPECT_EQ(opener.open(LinkTarget::StorePage), "") << bad;
            EXPECT_FALSE(gate.visible()) << bad;
            // launch() is called directly, with no open() before it, so it has to check the
            // address by itself.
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
    // The returned address says what was asked for, not that a page is open: at this point the
    // gate has only gone up.
    EXPECT_EQ(opener.open(LinkTarget::PrivacyPolicy), config.privacyUrl);
    ASSERT_TRUE(gate.visible());
    EXPECT_TRUE(spawned.calls.empty());  // nothing opens before a grown-up answers
    // Answers have two digits, typed tens first: for 56, 56 / 10 gives 5 and 56 % 10 gives 6. The
    // second digit completes the answer and is judged at once, with no confirming key. Reading
    // product() keeps the test free of any particular question.
    EXPECT_EQ(gate.press(gate.product() / 10, 0), GrownUpGate::Press::Typed);
    EXPECT_TRUE(spawned.calls.empty());
    EXPECT_EQ(gate.press(gate.product() % 10, 0), GrownUpGate::Press::Passed);
    EXPECT_FALSE(gate.visible());
    // An ASSERT, because the next line reads calls[0], which does not exist if nothing was
    // spawned.
    ASSERT_EQ(spawned.calls.size(), 1u);
    EXPECT_EQ(spawned.calls[0], (std::vector<std::string>{"xdg-open", config.privacyUrl}));
}

TEST(LinkOpener, AWrongAnswerOpensNothingAndTheRightOneAfterThePauseDoes) {
    Spawned spawned;
    GrownUpGate gate(7);
    SafeLinkOpener opener(FrontConfig{}, SafeLinkOpener::Mode::Window, &gate, spawned.fn());
    opener.open(LinkTarget::StudioPage);
    // The largest product is 9 x 9 = 81, so one more is at most 82: still two digits, and so a
    // complete answer that gets judged.
    int wrong = gate.product() + 1;
    gate.press(wrong / 10, 1.0);
    EXPECT_EQ(gate.press(wrong % 10, 1.0), GrownUpGate::Press::Wrong);
    EXPECT_TRUE(gate.visible()) << "the gate stays, shut for the pause";
    // The right answer (of the new product) during the pause is not taken.
    EXPECT_EQ(gate.press(gate.product() / 10, 1.0 + GrownUpGate::kPause - 0.1), GrownUpGate::Press::Ignored);
    EXPECT_TRUE(spawned.calls.empty());
    // The pause ends exactly at kPause after the wrong answer, and a key at that moment counts.
    // The key ignored just before must not have been kept: with 56 asked, a stored 5 would turn
    // this press into the answer 55.
    gate.press(gate.product() / 10, 1.0 + GrownUpGate::kPause);
    EXPECT_EQ(gate.press(gate.product() % 10, 1.0 + GrownUpGate::kPause), GrownUpGate::Press::Passed);
    EXPECT_EQ(spawned.calls.size(), 1u);
    // Passing has already hidden the gate, so this also closes a closed gate. Time 100 lies well
    // past the pause, which leaves the closed gate as the only reason for the key to be ignored.
    gate.close();
    EXPECT_EQ(gate.press(1, 100), GrownUpGate::Press::Ignored) << "a closed gate takes no keys";
}

// Both openers get a null gate, so neither mode may touch it on the way. They differ in what they
// report: headless returns the address, the kiosk an empty string.
TEST(LinkOpener, HeadlessAndKioskOpenNothing) {
    Spawned spawned;
    FrontConfig config;
    SafeLinkOpener headless(config, SafeLinkOpener::Mode::Headless, nullptr, spawned.fn());
    EXPECT_EQ(headless.open(LinkTarget::StorePage), config.storeUrl);  // so the trace shows it
    SafeLinkOpener kiosk(config, SafeLinkOpener::Mode::Kiosk, nullptr, spawned.fn());
    EXPECT_EQ(kiosk.open(LinkTarget::StorePage), "");
    EXPECT_TRUE(spawned.calls.empty());
}

// What the game does once a page is shown (the consent of the privacy policy's link) waits for
// the page: never before the gate is passed, never when it is put away.
TEST(LinkOpener, TheOpenedCallbackRunsOnlyWhenThePageIsShown) {
    // What happens to the gate after open(): it is left alone, answered correctly, or put away
    // unanswered.
    enum class Then { Nothing, Pass, Close };
    const struct Case {
        const char* what;
        SafeLinkOpener::Mode mode;
        Then then;
        bool online, spawnWorks;
        bool opened;
    } cases[] = {
        {"headless: at once (nothing stands in between)", SafeLinkOpener::Mode::Headless, Then::Nothing, true, true, true},
        {"a kiosk: never", SafeLinkOpener::Mode::Kiosk, Then::Nothing, true, true, false},
        {"a window, the gate up: not yet", SafeLinkOpener::Mode::Window, Then::Nothing, true, true, false},
        {"a window, the gate passed: the browser", SafeLinkOpener::Mode::Window, Then::Pass, true, true, true},
        {"a window, the gate put away: never", SafeLinkOpener::Mode::Window, Then::Close, true, true, false},
        {"offline, the gate passed: the copy is shown", SafeLinkOpener::Mode::Window, Then::Pass, false, true, true},
        {"no xdg-open, the gate passed: the copy is shown", SafeLinkOpener::Mode::Window, Then::Pass, true, false, true},
    };
    for (const Case& c : cases) {
        GrownUpGate gate(3);
        std::vector<std::vector<std::string>> spawned;
        // A non-zero result tells the opener that the browser could not be started, which makes it
        // fall back to the offline copy.
        SafeLinkOpener opener(FrontConfig{}, c.mode, &gate, [&](const std::vector<std::string>& argv) {
            spawned.push_back(argv);
            return c.spawnWorks ? 0 : 2;
        });
        int copies = 0;
        // The first callback counts how often the copy is shown, and the second answers whether
        // the machine is online. The opener can ask it as late as it likes, because c lives
        // through the whole round.
        opener.setOfflineCopy([&] { ++copies; }, [&] { return c.online; }, [] { return std::optional<int>(); });
        int opened = 0;
        opener.open(LinkTarget::PrivacyPolicy, [&] { ++opened; });
        if (c.then == Then::Pass) {
            gate.press(gate.product() / 10, 0);
            gate.press(gate.product() % 10, 0);
        } else if (c.then == Then::Close) {
            gate.close();
        }
        EXPECT_EQ(opened, c.opened ? 1 : 0) << c.what;
        // The copy is expected only if a page was shown and the browser could not show it. Offline
        // with the gate passed gives 1; online with a working spawn gives 0, and so does a gate
        // that was put away, whatever the connection.
        EXPECT_EQ(copies, c.opened && (!c.online || !c.spawnWorks) ? 1 : 0) << c.what;
    }
}

// The card takes the same way through the gate as a link does, but ends in a callback instead of a
// spawn. Headless and kiosk are given a gate too, and must leave it hidden and never run the
// callback.
TEST(LinkOpener, TheHouseCardComesAfterTheGateInAWindowOnly) {
    for (auto mode : {SafeLinkOpener::Mode::Window, SafeLinkOpener::Mode::Headless, SafeLinkOpener::Mode::Kiosk}) {
        GrownUpGate gate(9);
        Spawned spawned;
        SafeLinkOpener opener(FrontConfig{}, mode, &gate, spawned.fn());
        int cards = 0;
        opener.setHouseCard([&] { ++cards; });
        opener.showHouseCard();
        const bool window = mode == SafeLinkOpener::Mode::Window;
        EXPECT_EQ(gate.visible(), window);
        EXPECT_EQ(cards, 0) << "never before a grown-up answers";
        if (window) {
            gate.press(gate.product() / 10, 0);
            gate.press(gate.product() % 10, 0);
        }
        EXPECT_EQ(cards, window ? 1 : 0);
        EXPECT_TRUE(spawned.calls.empty()) << "the card opens no browser";
    }
}

TEST(LinkOpener, RealSpawnerPassesTheAddressAsOneArgumentWithoutAShell) {
    // A stand-in for xdg-open writes out the argument it got. Through a shell, the quote and
    // the semicolon would split the string and run `touch`; through posix_spawnp it arrives
    // whole, as one argument.
    testing_support::TempFolder folder("dk-spawn-");
    // The file is made empty beforehand, so the polling loop can take "not empty" as the sign that
    // the child has finished writing.
    std::string inFolder = folder / "out";
    const char* path = inFolder.c_str();
    int fd = ::open(path, O_CREAT | O_WRONLY | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    close(fd);
    std::string pwned = path;
    pwned.append(".pwned");
    // The text closes a double quote, runs touch on the marker file and opens a quote again, so
    // that it would still be valid if a shell parsed it. The marker file then shows whether that
    // happened.
    std::string evil = "https://x.org/\"; touch ";
    evil.append(pwned).append("; echo \"");
    // The sh here is the program being spawned, standing in for the browser. After -c and the
    // script, the next word becomes $0, the address $1 and the path $2; "$1" is expanded without
    // being parsed again. Writing to a .tmp file and renaming it means the reader finds either an
    // empty file or the whole text, never half of it.
    ASSERT_EQ(SafeLinkOpener::spawnDetached({"sh", "-c", "printf '%s' \"$1\" > \"$2.tmp\" && mv \"$2.tmp\" \"$2\"", "sh", evil, path}), 0);
    std::string got;
    for (int i = 0; i < 500 && got.empty(); ++i) {  // the child runs on its own; give it up to 5 s
        usleep(10000);
        if (FILE* f = std::fopen(path, "r")) {
            // One byte is held back, so at most 511 are read. The address contains the temporary
            // folder's path, and a text longer than that would be cut short and fail the
            // comparison.
            char buf[512] = {};
            got.assign(buf, std::fread(buf, 1, sizeof buf - 1, f));
            std::fclose(f);
        }
    }
    EXPECT_EQ(got, evil);
    // access() returns non-zero when the file is not there, so this passes if touch never ran.
    EXPECT_NE(access(pwned.c_str(), F_OK), 0);
    unlink(path);
}

TEST(GrownUpGate, ProductsOfTwoDigitsFromTwoToNineWithTwoDigitAnswersAllTurnUp) {
    GrownUpGate gate(1234);
    std::set<std::pair<int, int>> seen;
    for (int round = 0; round < 2000; ++round) {
        // The callback may be empty because no round answers the question; each one only looks at
        // it and closes the gate.
        gate.ask("https://x.org/", {});
        EXPECT_GE(gate.a(), 2);
        EXPECT_LE(gate.a(), 9);
        EXPECT_GE(gate.b(), 2);
        EXPECT_LE(gate.b(), 9);
        EXPECT_GE(gate.product(), 10) << "every answer takes both digits";
        EXPECT_EQ(gate.question(), std::to_string(gate.a()) + " \xC3\x97 " + std::to_string(gate.b()) + " = ?");
        seen.insert({gate.a(), gate.b()});
        gate.close();
    }
    // The pairs are ordered, so 3 x 4 and 4 x 3 count separately. Of the 64, the ones left out are
    // 2x2, 2x3, 3x2, 2x4, 4x2 and 3x3, which leaves 58.
    EXPECT_EQ(seen.size(), 8u * 8u - 6u) << "every pair but the six with a one-digit product";
}

// Every answer the gate asks for is as likely as any other (the digits drawn first made 12, the
// product of four pairs, come up four times as often as 49).
TEST(GrownUpGate, EveryAnswerIsAsLikelyAsAnyOther) {
    // With 27 possible answers, 54000 questions make 2000 of each on average.
    constexpr int kAsks = 54000;
    GrownUpGate gate(20240611);
    std::map<int, int> seen;
    for (int i = 0; i < kAsks; ++i) {
        gate.ask("https://example.org/", [](const std::string&) {});
        ++seen[gate.product()];
        gate.close();
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(GrownUpGate::kAnswers));
    // Within four standard deviations of an even share, for every answer.
    const double share = 1.0 / GrownUpGate::kAnswers;
    // The standard deviation of a share p over n draws is sqrt(p(1 - p) / n). Here that is about
    // 0.0008, so the slack is about 0.0033 around 0.0370, or some 175 either side of 2000 times.
    const double slack = 4 * std::sqrt(share * (1 - share) / kAsks);
    for (auto [answer, times] : seen) EXPECT_NEAR(static_cast<double>(times) / kAsks, share, slack) << answer;
}

// Whatever one answer a child types every time, it passes about one time in 27 at most (the
// digits drawn first made 12 pass 6.9 % of the time).
TEST(GrownUpGate, NoAnswerTypedByHeartPassesMoreThanItsShare) {
    constexpr int kAsks = 20000;
    const double share = 1.0 / GrownUpGate::kAnswers;
    // Only an upper limit, about 0.0424 here, because typed numbers that are no product of the
    // gate, such as 11, pass zero times.
    const double most = share + 4 * std::sqrt(share * (1 - share) / kAsks);
    for (int typed = 10; typed <= 99; ++typed) {
        GrownUpGate gate(static_cast<uint64_t>(typed) * 7919);
        int passes = 0;
        double now = 0;
        for (int i = 0; i < kAsks; ++i) {
            gate.ask("https://example.org/", [&passes](const std::string&) { ++passes; });
            gate.press(typed / 10, now);
            gate.press(typed % 10, now);
            gate.close();
            // Moving the clock on matters for the count: keys ignored during a pause would lower
            // the passes and could hide an answer that comes up too often.
            now += GrownUpGate::kPause;  // the pause after a wrong answer is over
        }
        EXPECT_LE(static_cast<double>(passes) / kAsks, most) << "always typing " << typed;
    }
}

TEST(GrownUpGate, KeysTypeEraseAndAnswerOnlyWhileTheGateTakesThem) {
    // Each step: a key and the time; then what the gate says and what stands typed.
    using P = GrownUpGate::Press;
    struct Step {
        int key;  ///< -1, -2: the right answer's first, second digit; -3: a wrong second digit
        double at;
        P result;
        std::string typedAfter;  ///< "R": the right first digit
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"erase with nothing typed", {{GrownUpGate::kErase, 0, P::Ignored, ""}}},
        {"a digit, erased, then another", {{-1, 0, P::Typed, "R"}, {GrownUpGate::kErase, 0, P::Erased, ""}, {-1, 0, P::Typed, "R"}}},
        {"keys out of range", {{11, 0, P::Ignored, ""}, {-99, 0, P::Ignored, ""}}},
        {"the right answer", {{-1, 0, P::Typed, "R"}, {-2, 0, P::Passed, ""}}},
        {"a wrong answer, then keys during the pause and just after",
         {{-1, 0, P::Typed, "R"}, {-3, 5, P::Wrong, ""}, {3, 5, P::Ignored, ""}, {3, 14.99, P::Ignored, ""}, {3, 15, P::Typed, "3"}}},
        {"a clock stepping back after a wrong answer does not shut the pad for ever",
         {{-1, 50, P::Typed, "R"}, {-3, 50, P::Wrong, ""}, {4, 10, P::Typed, "4"}}},
    };
    for (const Case& c : cases) {
        // A fresh gate for every case, so neither typed digits nor a pause carry over from the one
        // before.
        GrownUpGate gate(99);
        gate.ask("https://x.org/", [](const std::string&) {});
        for (const Step& s : c.steps) {
            // Read again at every step, because a wrong answer brings a new product.
            std::string right = std::to_string(gate.product());
            // The wrong digit is the right one plus one, wrapping at ten: 56 is answered with 57,
            // and 49 with 40. It can never equal the right digit. Other values, -99 among them, go
            // to the gate as they are.
            int key = s.key == -1 ? right[0] - '0' : s.key == -2 ? right[1] - '0' : s.key == -3 ? (right[1] - '0' + 1) % 10 : s.key;
            EXPECT_EQ(gate.press(key, s.at), s.result) << c.name << " key " << key << " at " << s.at;
            std::string expected = s.typedAfter == "R" ? right.substr(0, 1) : s.typedAfter;
            EXPECT_EQ(gate.typed(), expected) << c.name;
        }
    }
}

TEST(GrownUpGate, ShakeMovesThenSettlesAndThePauseCountsDown) {
    GrownUpGate gate(3);
    gate.ask("https://x.org/", {});
    EXPECT_EQ(gate.shake(0), 0.0f);
    // Always a two-digit number that differs from the product, so that the second press is judged
    // and starts both the shake and the pause.
    int wrong = gate.product() == 10 ? 11 : 10;
    gate.press(wrong / 10, 2.0);
    gate.press(wrong % 10, 2.0);
    float biggest = 0;
    // The shake swings to both sides, so the largest absolute value is collected, sampled every
    // hundredth of a second.
    for (double t = 2.0; t < 2.0 + GrownUpGate::kShakeTime; t += 0.01) biggest = std::max(biggest, std::abs(gate.shake(t)));
    EXPECT_GT(biggest, 0.02f) << "a shake a grown-up sees";
    EXPECT_LT(biggest, 0.1f) << "the panel stays on screen";
    EXPECT_EQ(gate.shake(2.0 + GrownUpGate::kShakeTime), 0.0f);
    EXPECT_DOUBLE_EQ(gate.pauseLeft(2.0), GrownUpGate::kPause);
    // Five seconds after the wrong answer at 2.0, five seconds have gone from the pause; by 12.0
    // nothing is left.
    EXPECT_DOUBLE_EQ(gate.pauseLeft(7.0), GrownUpGate::kPause - 5);
    EXPECT_EQ(gate.pauseLeft(12.0), 0);
}

}  // namespace
}  // namespace dk
