// SPDX-License-Identifier: GPL-3.0-or-later
// The "my drinks" scene: the shelf shows what is stored, newest first, at most a place each, and
// a tap shows a drink large until the next tap.
#include <gtest/gtest.h>

#include "game/register_scripts.h"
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
