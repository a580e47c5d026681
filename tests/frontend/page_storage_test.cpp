// SPDX-License-Identifier: GPL-3.0-or-later
// The page's storage: the settings and the front config as the desktop's texts, and a browser
// that refuses or holds damaged texts giving defaults and one console line, never a stop.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/page_query.h"
#include "app/page_storage.h"
#include "platform/file_settings_store.h"
#include "support/temp_folder.h"

namespace dk {
namespace {

// Runs the settings store and the front config store over storages held in memory, and checks both
// the values they give and the exact text they leave behind. A visit is played by building a store
// over a storage that already holds text, and a reload by building another over the same storage.
// Console hands the stores a callback that collects their lines, so a test can count the warnings
// of one visit; the callback holds a pointer to the Console, which must outlive it. BrowserStorage
// serves where UTF-16 units or a quota matter, and the last test checks parsePageQuery without a
// storage.
struct Console {
    std::vector<std::string> lines;
    Warn warn() {
        return [this](const std::string& l) { lines.push_back(l); };
    }
};

TEST(PageStorage, SettingsAreTheDesktopsTextAndSurviveAReload) {
    std::string dir = testing_support::makeTempFolder("dk-page-settings-");
    ASSERT_FALSE(dir.empty());
    MemoryTextStorage storage;
    Console console;
    {
        // Both stores are destroyed at the end of this block, so the file is read back only after
        // its store has let go of it.
        FileSettingsStore file(dir);
        StorageSettingsStore page(storage, console.warn());
        // The casts give both pointers one type, which the braced list needs. The two stores get
        // the same calls in the same order, so any difference in the text comes from the stores
        // themselves.
        for (auto* s : {static_cast<SettingsStore*>(&file), static_cast<SettingsStore*>(&page)}) {
            s->set("accept", 1);
            s->set("level", -7);
            s->set("Music", 2147483647);
            s->setList("drinks", R"([{"station":"juice","choice":"apple","glass":2}])");
        }
    }
    std::stringstream fileText;
    fileText << std::ifstream(dir + "/settings.json").rdbuf();
    std::filesystem::remove_all(dir);
    // at() throws when nothing was stored under the key, where [] would quietly compare an empty
    // text.
    EXPECT_EQ(storage.texts.at(kStoredSettingsKey), fileText.str());

    StorageSettingsStore reloaded(storage, console.warn());
    EXPECT_EQ(reloaded.get("accept"), 1);
    EXPECT_EQ(reloaded.get("level"), -7);
    EXPECT_EQ(reloaded.get("Music"), 2147483647);
    EXPECT_EQ(reloaded.get("missing"), std::nullopt);
    // The list comes back with its keys sorted (station, choice, glass went in; choice, glass,
    // station come out), so callers must not expect the text they passed in.
    EXPECT_EQ(reloaded.getList("drinks"), R"([{"choice":"apple","glass":2,"station":"juice"}])");
    // The first page store opened on an empty storage, so a missing text is a first visit and not
    // damage.
    EXPECT_TRUE(console.lines.empty());
}

TEST(PageStorage, DamagedSettingsKeepTheGoodEntriesAndTheOldText) {
    // Damage is judged entry by entry once the text parses as an object. 2147483648 and
    // -2147483649 lie one outside the 32-bit range and are dropped, while -2147483648 just fits.
    // 18446744073709551615 would turn into -1 if it were merely cut to 32 bits, so it has to be
    // dropped as well. An empty text under the key counts as damaged, unlike a key that is
    // missing.
    struct Case {
        const char* text;
        SettingsValues kept;
    } cases[] = {
        {"{ not json", {}},
        {"[1, 2]", {}},
        {"", {}},
        {"null", {}},
        {R"({"accept": 1, "level": "three"})", {{"accept", 1}}},
        {R"({"accept": 1.5, "level": 4})", {{"level", 4}}},
        {R"({"big": 2147483648, "small": -2147483649, "ok": -2147483648})", {{"ok", -2147483648}}},
        {R"({"wraps": 18446744073709551615, "ok": 3})", {{"ok", 3}}},
        {R"({"nested": {"a": 1}, "list": [1], "ok": 0})", {{"ok", 0}}},
    };
    for (const Case& c : cases) {
        MemoryTextStorage storage;
        storage.texts[kStoredSettingsKey] = c.text;
        Console console;
        StorageSettingsStore store(storage, console.warn());
        EXPECT_EQ(store.values(), c.kept) << c.text;
        // One line for each damaged text, not for each bad entry: the case with "big" and "small"
        // loses two entries and still warns once.
        EXPECT_EQ(console.lines.size(), 1u) << c.text;
        EXPECT_EQ(storage.texts[std::string(kStoredSettingsKey) + ".bad"], c.text);
        // The main key now holds only the good entries, so the next visit reads it without a
        // warning.
        EXPECT_EQ(storage.texts[kStoredSettingsKey], settingsText(c.kept)) << c.text;
        store.set("accept", 1);  // and the game goes on storing
        // The first store is still alive here, so the new one finds the value only if set() stored
        // it at once.
        EXPECT_EQ(StorageSettingsStore(storage, console.warn()).get("accept"), 1) << c.text;
        EXPECT_EQ(console.lines.size(), 1u) << c.text;
    }
}

/// A browser's storage as the game meets it: strings of UTF-16 units, handed over as UTF-8 (a
/// lone surrogate, which UTF-8 cannot hold, comes over as U+FFFD), copied as they are, and a
/// quota that refuses whatever would store more than it holds.
class BrowserStorage : public TextStorage {
public:
    // A missing key leaves the caller's text untouched. This storage never answers Refused to a
    // read; only its writes and copies can fail.
    Status read(const std::string& key, std::string& text) override {
        auto it = texts.find(key);
        if (it == texts.end()) return Status::Missing;
        text = toUtf8(it->second);
        return Status::Ok;
    }
    bool write(const std::string& key, const std::string& text) override { return store(key, fromUtf8(text)); }
    // Moves the UTF-16 units without a trip through UTF-8, since a lone surrogate would come back
    // from that as U+FFFD. A missing source fails the copy and changes nothing.
    bool copy(const std::string& from, const std::string& to) override {
        auto it = texts.find(from);
        return it != texts.end() && store(to, std::u16string(it->second));
    }
    std::map<std::string, std::u16string> texts;
    size_t quota = SIZE_MAX;  ///< UTF-16 units held at most, keys aside

private:
    // Counts what would be held after the write: the new text plus the values of all other keys,
    // leaving out the old value it replaces. With a quota of 10 and 3 units under another key, a
    // text of 7 fits and one of 8 is refused. A refusal leaves the map as it was.
    bool store(const std::string& key, std::u16string text) {
        size_t held = text.size();
        for (auto& [k, v] : texts)
            if (k != key) held += v.size();
        if (held > quota) return false;
        texts[key] = std::move(text);
        return true;
    }
    static std::string toUtf8(const std::u16string& s) {
        std::string out;
        for (size_t i = 0; i < s.size(); ++i) {
            uint32_t c = s[i];
            bool high = c >= 0xD800 && c <= 0xDBFF, low = c >= 0xDC00 && c <= 0xDFFF;
            // A high half counts as a pair only when a low half follows, and ++i then steps over
            // that low half. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            if (high && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF)
                c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
            else if (high || low) c = 0xFFFD;
            // The size of the code point picks one to four bytes; U+00E9 becomes C3 A9. Shifts
            // bind tighter than & and |, so c >> 6 & 0x3F takes the six bits after the shift.
            if (c < 0x80) out += static_cast<char>(c);
            else if (c < 0x800) out += {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
            else if (c < 0x10000)
                out += {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
            else
                out += {static_cast<char>(0xF0 | c >> 18), static_cast<char>(0x80 | (c >> 12 & 0x3F)),
                        static_cast<char>(0x80 | (c >> 6 & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
        }
        return out;
    }
    static std::u16string fromUtf8(const std::string& s) {  // the game writes only valid UTF-8
        std::u16string out;
        for (size_t i = 0; i < s.size();) {
            auto b = static_cast<unsigned char>(s[i]);
            // The lead byte tells how many bytes follow, and 0x3F >> extra masks off its length
            // marks: 0x1F, 0x0F or 0x07. For C3 A9, extra is 1, the lead gives 3, and 3 << 6 |
            // 0x29 is 0xE9.
            int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
            uint32_t c = extra == 0 ? b : static_cast<uint32_t>(b & (0x3F >> extra));
            // The bound on i + k keeps a text that ends inside a character from being read past
            // its end.
            for (int k = 1; k <= extra && i + static_cast<size_t>(k) < s.size(); ++k)
                c = c << 6 | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
            i += static_cast<size_t>(extra) + 1;
            // Above 0xFFFF one code point takes two units: 0x1F600 less 0x10000 is 0xF600, which
            // splits into D83D and DE00.
            if (c >= 0x10000)
                out += {static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)), static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF))};
            else out += static_cast<char16_t>(c);
        }
        return out;
    }
};

// Each damaged text a visit finds is kept exactly as the browser held it, under the first free
// name, as the desktop moves its files aside: a second damage never replaces the first.
TEST(PageStorage, EveryDamagedTextIsKeptAsStoredUnderItsOwnName) {
    const std::u16string damaged[] = {
        u"{ not json",
        u"{\"accept\": 1, \"name\": \"\xD83D\"}",  // a lone surrogate: no UTF-8 holds it
        u"{\"accept\": 1, \"accept\": 2}",
    };
    const std::string key = kStoredSettingsKey;
    const std::string names[] = {key + ".bad", key + ".bad.2", key + ".bad.3"};
    BrowserStorage storage;
    // All visits share one storage, so the copies of earlier visits are still there when the next
    // name is chosen.
    for (size_t visit = 0; visit < 3; ++visit) {
        storage.texts[key] = damaged[visit];
        Console console;
        StorageSettingsStore store(storage, console.warn());
        // The line is already there after construction, so the store reads and repairs in its
        // constructor, and the text must be in place before that.
        ASSERT_EQ(console.lines.size(), 1u) << visit;
        EXPECT_NE(console.lines[0].find("the damaged text is now in " + names[visit]), std::string::npos) << console.lines[0];
        std::string now;
        ASSERT_EQ(storage.read(key, now), TextStorage::Status::Ok);
        EXPECT_EQ(now, settingsText(store.values(), store.lists())) << visit << ": written over with what could be read";
    }
    // Checked after the last visit, so a later copy that replaced an earlier one would show.
    // Comparing UTF-16 units also catches a copy made through UTF-8, which would hold FFFD in
    // place of D83D.
    for (size_t visit = 0; visit < 3; ++visit) EXPECT_TRUE(storage.texts.at(names[visit]) == damaged[visit]) << names[visit];
}

// A copy the browser refuses (the quota is full) keeps nothing: the damaged text is then left
// as it is, never written over, and the line says so instead of claiming a copy.
TEST(PageStorage, ADamagedTextTheBrowserCannotCopyIsLeftAsItIs) {
    const std::u16string damaged = u"{\"accept\": 1, \"level\": \"three\"}";
    BrowserStorage storage;
    storage.texts[kStoredSettingsKey] = damaged;
    // The text has 31 units, so the quota is 39 and a second copy would need 62. Writing a text of
    // up to 39 units over the old one would still be accepted, so its survival below depends on
    // the store and not on the quota.
    storage.quota = damaged.size() + 8;  // no room for a second copy
    Console console;
    StorageSettingsStore store(storage, console.warn());
    EXPECT_EQ(store.get("accept"), 1) << "what could be read is played with";
    // Neither change reaches the storage, and neither adds a line to the one printed at the start.
    store.set("level", 2);
    store.setList("drinks", R"([{"station":"juice"}])");
    EXPECT_EQ(store.get("level"), 2) << "kept for the visit";
    EXPECT_TRUE(storage.texts.at(kStoredSettingsKey) == damaged) << "the only copy of the damaged text is never written over";
    EXPECT_EQ(storage.texts.count(std::string(kStoredSettingsKey) + ".bad"), 0u);
    ASSERT_EQ(console.lines.size(), 1u);
    EXPECT_NE(console.lines[0].find("refused to keep a copy of them, so they are left as they are"), std::string::npos) << console.lines[0];
    EXPECT_EQ(console.lines[0].find("is now in"), std::string::npos) << console.lines[0];
}

TEST(PageStorage, RefusedStorageGivesDefaultsKeepsTheVisitAndSaysSoOnce) {
    struct Case {
        const char* name;
        bool refuseReads, refuseWrites;
    } cases[] = {
        {"private mode: nothing at all", true, true},
        {"over the quota: reads work, writes fail", false, true},
    };
    for (const Case& c : cases) {
        MemoryTextStorage inner;
        inner.texts[kStoredSettingsKey] = R"({"accept": 1})";
        inner.texts[kStoredConfigKey] = R"({"ads": "off"})";
        // Passes calls on to the inner storage unless told to refuse. A refused read answers
        // Refused, not Missing, so it can't be taken for a first visit. copy() is not overridden
        // and stays as the base class has it.
        struct Refusing : TextStorage {
            MemoryTextStorage& inner;
            bool reads, writes;
            Refusing(MemoryTextStorage& i, bool r, bool w) : inner(i), reads(r), writes(w) {}
            Status read(const std::string& k, std::string& t) override { return reads ? Status::Refused : inner.read(k, t); }
            bool write(const std::string& k, const std::string& t) override { return !writes && inner.write(k, t); }
        } refusing(inner, c.refuseReads, c.refuseWrites);
        Console console;
        // Both stores share this wrapper, so refusals met by either of them add up to a single
        // line.
        WarnOnceStorage storage(refusing, console.warn());
        StorageFrontConfig configStore(storage, console.warn());
        FrontConfig config = configStore.load();
        StorageSettingsStore settings(storage, console.warn());
        // Ads are on by default and the stored text turns them off, so config.ads is true exactly
        // when the read was refused.
        EXPECT_EQ(config.ads, c.refuseReads) << c.name << ": stored \"off\" unless unreadable";
        EXPECT_EQ(settings.get("accept"), c.refuseReads ? std::nullopt : std::optional<int32_t>(1)) << c.name;
        // Five writes in a row, so that a warning for each refused write would show in the count
        // below.
        for (int i = 0; i < 5; ++i) settings.set("level", i);
        configStore.save(config);
        EXPECT_EQ(settings.get("level"), 4) << c.name << ": the visit keeps its values in memory";
        EXPECT_EQ(console.lines.size(), 1u) << c.name;
        EXPECT_TRUE(storage.refused()) << c.name;
    }
}

TEST(PageStorage, FrontConfigIsStoredOnTheFirstVisitAndABrokenOneIsLeftAlone) {
    MemoryTextStorage storage;
    Console console;
    // Loading from an empty storage also writes the defaults there, which gives a grown-up a text
    // to edit.
    FrontConfig first = StorageFrontConfig(storage, console.warn()).load();
    EXPECT_TRUE(first.ads);
    EXPECT_EQ(storage.texts.at(kStoredConfigKey), serializeFrontConfig(FrontConfig{}));

    // The raw string needs the delimiter j because the text itself holds a bracket followed by a
    // quote, which would end a plain R"( string.
    const std::string broken = R"j({"ads": "maybe", "links": {"store": "javascript:alert(1)"}})j";
    storage.texts[kStoredConfigKey] = broken;
    StorageFrontConfig store(storage, console.warn());
    FrontConfig c = store.load();
    EXPECT_TRUE(c.ads);
    EXPECT_EQ(c.storeUrl, FrontConfig{}.storeUrl);
    // Two bad values give one line, and the first visit, which shares this console, gave none.
    EXPECT_EQ(console.lines.size(), 1u);
    // After loading a broken text the store refuses to save, even though the values it gave are
    // usable.
    EXPECT_FALSE(store.save(c));
    EXPECT_EQ(storage.texts.at(kStoredConfigKey), broken) << "a grown-up's edit is theirs to mend";

    storage.texts[kStoredConfigKey] = R"({"ads": "off", "links": {"privacy": "https://example.org/p"}})";
    // A new store is built for the mended text, as on a reload; the line count then stays at one.
    FrontConfig edited = StorageFrontConfig(storage, console.warn()).load();
    EXPECT_FALSE(edited.ads);
    EXPECT_EQ(edited.privacyUrl, "https://example.org/p");
    EXPECT_EQ(console.lines.size(), 1u);
}

TEST(PageQuery, ReadsTheTestHooksAndNamesBadValues) {
    // When a name is repeated, the last value counts. Values are decoded before they are checked,
    // so ..%2F..%2Fetc is refused as a path, while a broken escape such as %zz stays as typed.
    // Unknown names are passed over silently, but a bad value for a known name is a problem and
    // leaves the option at its default. stopAt=0 is a real value, distinct from none.
    struct Case {
        const char* query;
        bool kiosk;
        const char* scene;
        long stopAt;     ///< -1: none
        long long seed;  ///< -1: none
        bool problem;
    } cases[] = {
        {"", false, "", -1, -1, false},
        {"?", false, "", -1, -1, false},
        {"?kiosk=1", true, "", -1, -1, false},
        {"kiosk=0&kiosk=1", true, "", -1, -1, false},
        {"?kiosk", true, "", -1, -1, false},
        {"?kiosk=yes", false, "", -1, -1, true},
        {"?scene=03MakeMilkShake&stopAt=120&seed=42", false, "03MakeMilkShake", 120, 42, false},
        {"?scene=Make%20Juice+Now", false, "Make Juice Now", -1, -1, false},
        {"?scene=..%2F..%2Fetc", false, "", -1, -1, true},
        {"?scene=", false, "", -1, -1, true},
        {"?stopAt=-5", false, "", -1, -1, true},
        {"?stopAt=12abc", false, "", -1, -1, true},
        {"?stopAt=216001", false, "", -1, -1, true},
        {"?stopAt=0", false, "", 0, -1, false},
        {"?seed=99999999999999999999999", false, "", -1, -1, true},
        {"?utm_source=x&&fbclid=1&seed=7", false, "", -1, 7, false},
        {"?scene=%zz", false, "%zz", -1, -1, false},
        {"?scene=%4", false, "%4", -1, -1, false},
        {"?lang=de-AT&seed=1", false, "", -1, 1, false},
        {"?lang=", false, "", -1, -1, true},
        {"?lang=de%2F..", false, "", -1, -1, true},
    };
    for (const Case& c : cases) {
        std::string problems;
        PageOptions o = parsePageQuery(c.query, &problems);
        EXPECT_EQ(o.kiosk, c.kiosk) << c.query;
        EXPECT_EQ(o.scene, c.scene) << c.query;
        // -1 can stand for "none" because a negative stopAt is refused, as the -5 case shows.
        EXPECT_EQ(o.stopAt.value_or(-1), c.stopAt) << c.query;
        EXPECT_EQ(o.seed ? static_cast<long long>(*o.seed) : -1, c.seed) << c.query;
        // Only the presence of a complaint is compared, so its wording can change freely.
        EXPECT_EQ(!problems.empty(), c.problem) << c.query << ": " << problems;
    }
}

}  // namespace
}  // namespace dk
