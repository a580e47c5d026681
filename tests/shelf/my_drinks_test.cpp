// SPDX-License-Identifier: GPL-3.0-or-later
// The "my drinks" scene: the shelf shows what is stored, newest first, at most a place each, and
// a tap shows a drink large until the next tap.
#include <gtest/gtest.h>

#include "game/register_scripts.h"
#include "platform/asset_source.h"
#include "platform/testing/test_world.h"
#include "shelf/drink_recipe.h"
#include "shelf/drink_shelf.h"
#include "shell/game_manager.h"

namespace dk {
namespace {

struct MyDrinks : ::testing::Test {
    MyDrinks() {
        GameManager::resetForTests();
        registerAllScripts(w.registry);
    }
    void open(const std::vector<DrinkRecipe>& drinks) {
        w.settings.lists[kShelfKey] = shelfText(drinks);
        w.load("13MyDrinks");
        w.step(2);
    }
    DrinkShelf& shelf() { return *w.obj("MyDrinks").script<DrinkShelf>(); }
    TestWorld w{DK_SOURCE_DIR "/assets"};
};

TEST_F(MyDrinks, ShowsTheStoredDrinksNewestFirstAndLeavesOffWhatNoLookKnows) {
    open({{"milkshake", "orange", 0, {}}, {"rocket", "fuel", 0, {}}, {"juice", "apple", 2, {"straw1", "cream3"}}});
    ASSERT_EQ(shelf().shown().size(), 2u);
    EXPECT_EQ(shelf().shown()[0].station, "juice");
    EXPECT_EQ(shelf().shown()[1].station, "milkshake");
    // The juice stands on the first place of the top shelf, its straw in the glass's straw place.
    SceneObject& first = w.obj("ShelfDrink");
    EXPECT_NEAR(first.worldPosition().x, -6.475, 0.01);
    EXPECT_NEAR(first.worldPosition().y, 2.2, 0.01);
}

TEST_F(MyDrinks, EveryLookOfTheStationsOnTheMenuIsThere) {
    std::vector<DrinkRecipe> drinks;
    for (const char* f : {"orange", "strawberry", "pineapple"}) drinks.push_back({"milkshake", f, 0, {}});
    for (int32_t g = 1; g <= 4; ++g)
        for (const char* f : {"watermelon", "orange", "banana", "apple"}) drinks.push_back({"juice", f, g, {"straw2", "choco1", "cream4"}});
    open(drinks);
    EXPECT_EQ(shelf().shown().size(), drinks.size());
}

// The new stations bring their looks in their own scenes: every choice, glass and topping
// their recorders write is drawn, each part from its own look.
TEST_F(MyDrinks, EveryStationOfTheBuildListBringsItsOwnLooks) {
    const std::vector<DrinkRecipe> drinks = {
        {"lemonade", "lemon", 0, {"lemon_slice", "straw"}},
        {"lemonade", "lime", 0, {"lime_slice", "straw"}},
        {"lemonade", "strawberry", 0, {"strawberry_slice", "straw"}},
        {"hot_chocolate", "classic", 1, {"cream", "marshmallows", "sprinkles"}},
        {"hot_chocolate", "white", 2, {"cream", "marshmallows", "sprinkles"}},
        {"hot_chocolate", "strawberry", 3, {"cream"}},
        {"bubble_tea", "milk", 0, {"pearls", "ice", "lid", "straw"}},
        {"bubble_tea", "taro", 0, {"pearls", "lid"}},
        {"bubble_tea", "strawberry", 0, {"pearls", "ice", "lid", "straw"}},
        {"bubble_tea", "matcha", 0, {"pearls", "ice", "lid", "straw"}},
    };
    open(drinks);
    ASSERT_EQ(shelf().shown().size(), drinks.size());
    std::vector<SceneObject*> places = w.engine().findAllWithTag("ShelfDrink");
    ASSERT_EQ(places.size(), drinks.size());
    for (size_t i = 0; i < drinks.size(); ++i) {
        // Newest first: the last recipe stands on the first place.
        const DrinkRecipe& d = drinks[drinks.size() - 1 - i];
        const std::string glass = d.glass > 0 ? "glass" + std::to_string(d.glass) : "glass";
        std::vector<std::string> want = {d.station + "/" + glass, d.station + "/" + d.choice};
        for (const std::string& t : d.toppings) want.push_back(d.station + "/" + t);
        std::vector<std::string> made;
        for (size_t c = 0; SceneObject* part = places[i]->child(c); ++c) made.push_back(part->name());
        EXPECT_EQ(made, want) << d.station << " " << d.choice;
    }
}

// A station added later edits no file but its own: the shelf scene as it is, a build list that
// names the new scene, and the looks in that scene alone. A look of the shelf scene's own wins
// over a station's of the same name.
TEST(MyDrinksLooks, ANewStationsLooksComeFromItsOwnScene) {
    GameManager::resetForTests();
    TestWorld w;
    registerAllScripts(w.registry);
    DirectoryAssets real(DK_SOURCE_DIR "/assets");
    w.memory.files["scenes/13MyDrinks.json"] = real.read("scenes/13MyDrinks.json").value_or("");
    w.memory.files["scenes/build.json"] = R"(["13MyDrinks", "20MakeRocket", "21NoStation"])";
    w.memory.files["scenes/20MakeRocket.json"] = R"({"station": {"picture": "shell/pick_juice.svg", "order": 20},
      "objects": [],
      "templates": [{"id": "look.glass", "name": "rocket/glass", "sprite": {"image": "juice/glass1.svg", "size": [1.6, 3]},
                     "children": [{"name": "FuelPlace", "position": [0, 1, 0]}]},
                    {"id": "look.fuel", "name": "rocket/fuel", "sprite": {"image": "juice/glass1_fill_apple.svg", "size": [1.6, 3]}},
                    {"id": "look.fin", "name": "rocket/fin", "tag": "FuelPlace", "sprite": {"image": "juice/straw1.svg", "size": [0.3, 2]}},
                    {"id": "look.apple", "name": "juice/apple@2", "sprite": {"image": "juice/straw1.svg", "size": [0.3, 2]}}]})";
    // Not a station: its templates are nobody's looks.
    w.memory.files["scenes/21NoStation.json"] = R"({"objects": [],
      "templates": [{"id": "t", "name": "moon/glass", "sprite": {"image": "juice/glass1.svg", "size": [1.6, 3]}}]})";
    w.settings.lists[kShelfKey] = shelfText({{"rocket", "fuel", 0, {"fin"}}, {"moon", "cheese", 0, {}}, {"juice", "apple", 2, {}}});
    w.load("13MyDrinks");
    w.step(2);
    const DrinkShelf& shelf = *w.obj("MyDrinks").script<DrinkShelf>();
    ASSERT_EQ(shelf.shown().size(), 2u);
    EXPECT_EQ(shelf.shown()[0].station, "juice");
    EXPECT_EQ(shelf.shown()[1].station, "rocket");
    std::vector<SceneObject*> places = w.engine().findAllWithTag("ShelfDrink");
    ASSERT_EQ(places.size(), 2u);
    auto part = [](SceneObject* slot, const std::string& name) -> SceneObject* {
        for (size_t i = 0; SceneObject* c = slot->child(i); ++i)
            if (c->name() == name) return c;
        return nullptr;
    };
    // The juice is the shelf scene's own look (its glass2 sprite), not the rocket scene's.
    ASSERT_NE(part(places[0], "juice/apple@2"), nullptr);
    EXPECT_EQ(part(places[0], "juice/apple@2")->sprite()->image, "juice/glass2_fill_apple.svg");
    // The rocket's fin stands on its glass's marker.
    SceneObject* glass = part(places[1], "rocket/glass");
    SceneObject* fin = part(places[1], "rocket/fin");
    ASSERT_NE(glass, nullptr);
    ASSERT_NE(fin, nullptr);
    EXPECT_NEAR(fin->worldPosition().y, glass->findChild("FuelPlace", false)->worldPosition().y, 1e-4);
}

TEST_F(MyDrinks, AFullShelfKeepsEveryDrinkAboveTheBanner) {
    std::vector<DrinkRecipe> drinks(kShelfSize, DrinkRecipe{"juice", "banana", 1, {"straw3"}});
    open(drinks);
    ASSERT_EQ(shelf().shown().size(), kShelfSize);
    // Every place's press area is big enough for a small finger, out of the banner's strip
    // (the bottom 1.2 units), clear of the home button and inside the picture.
    auto places = w.engine().findAllWithTag("ShelfDrink");
    ASSERT_EQ(places.size(), kShelfSize);
    for (SceneObject* p : places) {
        const Collider* c = p->boxCollider();
        ASSERT_NE(c, nullptr);
        const float s = p->localScale().y, x = p->worldPosition().x, y = p->worldPosition().y;
        const float w2 = c->size.x * s / 2, bottom = y + (c->offset.y - c->size.y / 2) * s, top = y + (c->offset.y + c->size.y / 2) * s;
        EXPECT_GE(c->size.x * s, 1.2f);
        EXPECT_GT(bottom, -3.8f);
        EXPECT_LT(top, 5.0f);
        EXPECT_GT(x - w2, -8.89f);
        EXPECT_LT(x + w2, 8.89f);
        EXPECT_FALSE(x - w2 < -7.3f && top > 3.5f) << "under the home button";
    }
}

TEST_F(MyDrinks, ATapShowsADrinkLargeAndTheNextTapPutsItBack) {
    open({{"juice", "orange", 1, {"straw1"}}, {"milkshake", "pineapple", 0, {}}});
    EXPECT_FALSE(w.any("Showcase").activeInWorld());
    Vec3 at = w.obj("ShelfDrink").worldPosition();
    w.pointerDownAt({at.x, at.y + 0.8f});
    w.step(1);
    w.pointerUp();
    w.step(2);
    ASSERT_TRUE(w.any("Showcase").activeInWorld());
    EXPECT_FALSE(w.obj("MyDrinks").script<DrinkShelf>() == nullptr);
    EXPECT_NE(std::find(w.trace.events.begin(), w.trace.events.end(), "sound sparkle"), w.trace.events.end());
    w.pointerDownAt({6, -2});
    w.step(1);
    w.pointerUp();
    w.step(2);
    EXPECT_FALSE(w.any("Showcase").activeInWorld());
    EXPECT_TRUE(w.obj("ShelfDrink").activeInWorld());
}

}  // namespace
}  // namespace dk
