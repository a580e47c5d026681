// SPDX-License-Identifier: GPL-3.0-or-later
// The shelf of finished drinks: kept in the settings file beside the integers, the latest 24,
// a damaged entry dropped alone, an older file (integers only) read as it was.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/file_settings_store.h"
#include "platform/testing/test_world.h"
#include "shelf/drink_recipe.h"
#include "support/temp_folder.h"

namespace dk {
namespace {

// Checks the shelf at three depths: readShelf on literal text, recordDrink and loadShelf through a
// TestWorld, and a FileSettingsStore on a real file in a temporary folder. The file tests write
// the settings file first and construct the store afterwards, so that it meets the prepared
// content. The store hands a list out as text, which readShelf then parses, and the two turn away
// different kinds of damage.
struct TempFolder {
    TempFolder() { path = testing_support::makeTempFolder("dk-shelf-"); }
    ~TempFolder() { std::filesystem::remove_all(path); }
    std::string file() const { return path + "/settings.json"; }
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // a store opens the file.
    void write(const std::string& text) const { std::ofstream(file()) << text; }
    std::string read() const {
        std::ifstream in(file());
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string path;
};

// Only the glass number varies, so a test can tell one drink from another by it.
DrinkRecipe lemonade(int32_t glass) { return {"lemonade", "lime", glass, {"slice", "straw"}}; }

TEST(DrinkShelf, ReadsGoodEntriesAndDropsEachDamagedOneAlone) {
    // An unknown key such as "later" is passed over, but a known key with a bad value drops its
    // entry: glass -1 or 1.5, toppings as a bare string, or nine toppings.
    struct Case {
        const char* entry;
        bool kept;
    } cases[] = {
        {R"({"station":"juice","choice":"apple","glass":3,"toppings":["straw","cream"]})", true},
        {R"({"station":"milkshake","choice":"orange"})", true},  // glass and toppings are optional
        {R"({"station":"juice","choice":"apple","glass":3,"later":"ignored"})", true},
        {R"("juice")", false},
        {R"({"choice":"apple"})", false},
        {R"({"station":"Juice!","choice":"apple"})", false},
        {R"({"station":"juice","choice":""})", false},
        {R"({"station":"juice","choice":"apple","glass":-1})", false},
        {R"({"station":"juice","choice":"apple","glass":1.5})", false},
        {R"({"station":"juice","choice":"apple","toppings":"straw"})", false},
        {R"({"station":"juice","choice":"apple","toppings":["a","b","c","d","e","f","g","h","i"]})", false},
        {R"({"station":"juice","choice":"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"})", false},
    };
    for (const auto& c : cases) {
        // A good lemon entry stands before the case, so a kept case gives two drinks and a dropped
        // one gives one; none at all would mean the damage had cost its neighbour.
        std::string text = std::string("[") + R"({"station":"lemonade","choice":"lemon"},)" + c.entry + "]";
        auto drinks = readShelf(text);
        ASSERT_EQ(drinks.size(), c.kept ? 2u : 1u) << c.entry;
        EXPECT_EQ(drinks[0].choice, "lemon") << c.entry;
    }
    // Text that is no array, or an array cut short, gives an empty shelf, not a part of one.
    EXPECT_TRUE(readShelf("{}").empty());
    EXPECT_TRUE(readShelf("[1,2").empty());
}

TEST(DrinkShelf, KeepsTheLatestTwentyFour) {
    TestWorld w;
    w.engine();
    // Glass 0 to 24 makes 25 drinks, one more than fits, so the shelf then runs from glass 1 to
    // glass 24, oldest first.
    for (int32_t i = 0; i < 25; ++i) ASSERT_TRUE(recordDrink(w.engine(), lemonade(i)));
    auto drinks = loadShelf(w.engine());
    ASSERT_EQ(drinks.size(), kShelfSize);
    EXPECT_EQ(drinks.front().glass, 1);  // the first one made has gone
    EXPECT_EQ(drinks.back().glass, 24);
    // A refused drink returns false and leaves the stored list alone; glass 0 at the back would
    // show that it had got in.
    EXPECT_FALSE(recordDrink(w.engine(), {"lemonade", "Lime", 0, {}}));
    EXPECT_EQ(loadShelf(w.engine()).back().glass, 24);
}

TEST(DrinkShelf, LivesInTheSettingsFileBesideTheIntegers) {
    TempFolder folder;
    folder.write("{\n  \"MusicOn\": 1,\n  \"accept\": 1,\n  \"level\": 3\n}\n");  // a file from before the shelf
    {
        // The inner scope ends this store before the file is compared and opened again, so the
        // second store can know the drinks only from disk.
        FileSettingsStore store(folder.path);
        EXPECT_EQ(store.getInt("level", 0), 3);
        EXPECT_FALSE(store.getList(kShelfKey));
        // Text that is valid JSON but no array is refused.
        EXPECT_FALSE(store.setList(kShelfKey, "{\"not\": \"a list\"}"));
        EXPECT_TRUE(store.setList(kShelfKey, shelfText({lemonade(2)})));
    }
    // The comparison is exact: keys in byte order (capitals first, so "MusicOn" leads), two-space
    // indents and a final newline.
    EXPECT_EQ(folder.read(),
              "{\n  \"MusicOn\": 1,\n  \"accept\": 1,\n  \"drinks\": [\n    {\n      \"choice\": \"lime\",\n      \"glass\": 2,\n"
              "      \"station\": \"lemonade\",\n      \"toppings\": [\n        \"slice\",\n        \"straw\"\n      ]\n    }\n  ],\n"
              "  \"level\": 3\n}\n");
    FileSettingsStore again(folder.path);
    EXPECT_EQ(again.getInt("level", 0), 3);
    ASSERT_TRUE(again.getList(kShelfKey));
    EXPECT_EQ(readShelf(*again.getList(kShelfKey)), std::vector<DrinkRecipe>{lemonade(2)});
    EXPECT_FALSE(std::filesystem::exists(folder.file() + ".bad"));
}

TEST(DrinkShelf, AListEntryThatIsNoRecordIsDroppedAloneAndTheFileKeptAside) {
    TempFolder folder;
    // Neither "juice" nor 7 is an object, so the store itself drops them while loading and leaves
    // a .bad file beside the original.
    folder.write(R"({"accept": 1, "drinks": [{"station": "juice", "choice": "apple"}, "juice", 7]})");
    FileSettingsStore store(folder.path);
    EXPECT_TRUE(std::filesystem::exists(folder.file() + ".bad"));
    ASSERT_TRUE(store.getList(kShelfKey));
    EXPECT_EQ(readShelf(*store.getList(kShelfKey)).size(), 1u);
    EXPECT_EQ(store.getInt("accept", 0), 1);
    // The same rule holds on the way in: a list with a bare number is not stored.
    EXPECT_FALSE(store.setList(kShelfKey, "[1]"));
}

TEST(DrinkShelf, ADamagedEntryDoesNotCostTheRest) {
    TempFolder folder;
    // {"station": 7} is an object, so the store lets it through; the type of a field is judged
    // later, by readShelf.
    folder.write(R"({"accept": 1, "drinks": [{"station": "juice", "choice": "apple", "glass": 2}, {"station": 7}]})");
    FileSettingsStore store(folder.path);
    EXPECT_FALSE(std::filesystem::exists(folder.file() + ".bad"));  // the file itself is sound
    auto drinks = readShelf(*store.getList(kShelfKey));
    ASSERT_EQ(drinks.size(), 1u);
    EXPECT_EQ(drinks[0].choice, "apple");
    EXPECT_EQ(store.getInt("accept", 0), 1);
}

}  // namespace
}  // namespace dk
