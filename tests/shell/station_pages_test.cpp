// SPDX-License-Identifier: GPL-3.0-or-later
// The selection screen's pages of stations: the first page stays the screen it always was (the
// same objects, the same trace), the stations of the build list follow by their order, and the
// arrows, the dots, a station's picture, the back key and the home button work from them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "shell/open_scene.h"
#include "shell/shell_world.h"
#include "shell/station_pages.h"

namespace dk {
namespace {

using test::ShellWorld;

std::string fixtureScene(const std::string& name) {
    std::ifstream in(DK_SOURCE_DIR "/tests/station_fixture/scenes/" + name + ".json");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

/// A station scene of `name` with that picture and order.
std::string stationScene(const std::string& name, const std::string& picture, int order) {
    return R"({"scene": ")" + name + R"(", "station": {"picture": ")" + picture + R"(", "order": )" + std::to_string(order) +
           R"(}, "objects": [{"name": "Counter"}]})";
}

/// Adds scene files and their names at the end of the build list (before the engine is made).
void appendScenes(TestWorld& w, const std::vector<std::pair<std::string, std::string>>& scenes) {
    auto list = nlohmann::json::parse(w.memory.files["scenes/build.json"]);
    for (auto& [name, text] : scenes) {
        w.memory.files["scenes/" + name + ".json"] = text;
        list.push_back(name);
    }
    w.memory.files["scenes/build.json"] = list.dump();
}

/// The build list without the shelf of the player's drinks: the game as it was before stations.
void withoutShelf(TestWorld& w) {
    auto list = nlohmann::json::parse(w.memory.files["scenes/build.json"]);
    nlohmann::json kept = nlohmann::json::array();
    for (auto& name : list)
        if (name != "13MyDrinks") kept.push_back(name);
    w.memory.files["scenes/build.json"] = kept.dump();
}

void appendFixtureStations(TestWorld& w) {
    appendScenes(w, {{"90StationFixtureA", fixtureScene("90StationFixtureA")}, {"91StationFixtureB", fixtureScene("91StationFixtureB")}});
}

const char* const kFirstPage[] = {"PickMilkShake", "PickJuice", "PickFruitBoard", "PickFunCorner", "HomeButton"};

StationPages& pages(ShellWorld& w) { return *w.any("StationPages").script<StationPages>(); }

// From the main menu (so the sound service is up and would trace any sound), 600 frames of the
// selection screen: the trace and every object of the first page are the same with stations
// and the shelf in the build list as with neither.
TEST(StationPages, TheFirstPageIsTheScreenItAlwaysWas) {
    struct Run {
        std::vector<std::string> trace;
        std::vector<std::string> firstPage;
    };
    auto run = [](bool withStations) {
        ShellWorld w;
        w.settings.values["accept"] = 1;
        if (withStations) appendFixtureStations(w);
        else withoutShelf(w);
        w.load("01MainMenu");
        w.step();
        w.trace.events.clear();
        w.load("02Selection");
        w.step(600);
        Run r{w.trace.events, {}};
        for (const char* name : kFirstPage) {
            SceneObject& o = w.any(name);
            Vec3 p = o.worldPosition();
            r.firstPage.push_back(std::string(name) + (o.activeInWorld() ? " on " : " off ") + std::to_string(p.x) + " " +
                                  std::to_string(p.y) + " " + std::to_string(o.worldScale().x));
        }
        EXPECT_EQ(pages(w).pageCount(), withStations ? 2 : 1);
        EXPECT_EQ(w.any("NextPage").activeSelf(), withStations);
        EXPECT_EQ(w.objectsNamed("PageDot0"), withStations ? 1 : 0);
        return r;
    };
    Run plain = run(false);
    Run stations = run(true);
    EXPECT_EQ(stations.trace, plain.trace);
    EXPECT_EQ(stations.firstPage, plain.firstPage);
    EXPECT_FALSE(plain.trace.empty());
}

TEST(StationPages, StationsFollowByOrderCentredFourAPage) {
    struct Case {
        int stations;
        int pages;
        std::vector<float> lastPageX;  // the cards of the last page, left to right
    };
    for (const Case& c :
         {Case{1, 2, {0}}, Case{3, 2, {-3.6f, 0, 3.6f}}, Case{4, 2, {-5.4f, -1.8f, 1.8f, 5.4f}}, Case{6, 3, {-1.8f, 1.8f}}}) {
        SCOPED_TRACE(c.stations);
        ShellWorld w;
        withoutShelf(w);
        std::vector<std::pair<std::string, std::string>> scenes;
        // Build order is the reverse of their order: the page follows the order.
        for (int i = 0; i < c.stations; ++i) {
            std::string name = "1" + std::to_string(c.stations - i) + "Station";
            scenes.emplace_back(name, stationScene(name, "shell/pick_juice.svg", c.stations - i));
        }
        appendScenes(w, scenes);
        w.load("02Selection");
        w.step();
        ASSERT_EQ(pages(w).pageCount(), c.pages);
        EXPECT_EQ(w.objectsNamed("PageDot" + std::to_string(c.pages - 1)), 1);
        EXPECT_EQ(w.objectsNamed("PageDot" + std::to_string(c.pages)), 0);
        std::vector<std::string> order;
        for (int p = 1; p < c.pages; ++p)
            for (SceneObject* card : w.any("StationPage" + std::to_string(p)).children()) order.push_back(card->name());
        std::vector<std::string> expected;
        for (int i = 1; i <= c.stations; ++i) expected.push_back("Pick1" + std::to_string(i) + "Station");
        EXPECT_EQ(order, expected);
        const auto& last = w.any("StationPage" + std::to_string(c.pages - 1)).children();
        ASSERT_EQ(last.size(), c.lastPageX.size());
        for (size_t i = 0; i < last.size(); ++i) {
            EXPECT_NEAR(last[i]->worldPosition().x, c.lastPageX[i], 1e-4);
            EXPECT_NEAR(last[i]->worldPosition().y, 0.6, 1e-4);
            EXPECT_EQ(last[i]->findChild("Picture", false)->sprite()->image, "shell/pick_juice.svg");
            EXPECT_EQ(last[i]->script<OpenScene>()->sceneName, last[i]->name().substr(4));
        }
    }
}

TEST(StationPages, ArrowsDotsAndPicturesWorkByTap) {
    ShellWorld w;
    appendFixtureStations(w);
    w.load("02Selection");
    w.step();
    auto shows = [&](int page) {
        for (const char* name : kFirstPage) {
            if (std::string(name) != "HomeButton") { EXPECT_EQ(w.active(name), page == 0) << name << " on page " << page; }
        }
        EXPECT_EQ(w.any("StationPage1").activeInWorld(), page == 1);
        EXPECT_TRUE(w.active("HomeButton"));
        for (int d = 0; d < 2; ++d) {
            SceneObject& dot = w.any("PageDot" + std::to_string(d));
            EXPECT_EQ(dot.findChild("On", false)->activeSelf(), d == page) << "dot " << d;
            EXPECT_EQ(dot.findChild("Off", false)->activeSelf(), d != page) << "dot " << d;
        }
        EXPECT_EQ(w.any("PreviousPage").uiButton()->interactable, page > 0);
        EXPECT_EQ(w.any("NextPage").uiButton()->interactable, page < 1);
        EXPECT_EQ(pages(w).page(), page);
    };
    shows(0);
    w.tap("NextPage");
    shows(1);
    // B's order is smaller: it comes first; the shelf of the player's drinks last.
    ASSERT_EQ(w.any("StationPage1").children().size(), 3u);
    EXPECT_EQ(w.any("StationPage1").child(0)->name(), "Pick91StationFixtureB");
    EXPECT_EQ(w.any("StationPage1").child(1)->name(), "Pick90StationFixtureA");
    EXPECT_EQ(w.any("StationPage1").child(2)->name(), "Pick13MyDrinks");
    EXPECT_EQ(w.any("Pick13MyDrinks").findChild("Picture", false)->sprite()->image, "shell/pick_mydrinks.svg");
    w.tap("NextPage");  // not interactable on the last page
    shows(1);
    w.tap("PreviousPage");
    shows(0);
    w.tap("PageDot1");
    shows(1);
    w.tap("PageDot1");
    shows(1);
    // Past either end, by a handler called directly: nothing moves.
    w.engine().sendToScripts(w.any("StationPages"), "ChangePage", int32_t{1});
    w.engine().sendToScripts(w.any("StationPages"), "ShowPage", int32_t{7});
    shows(1);
    w.tap("Pick90StationFixtureA");
    w.step();
    EXPECT_EQ(w.engine().activeSceneName(), "90StationFixtureA");
    // The stand-in's home button leads back up to the selection screen, on its first page.
    w.tap("HomeButton");
    w.step();
    ASSERT_EQ(w.engine().activeSceneName(), "02Selection");
    w.step();
    shows(0);
}

TEST(StationPages, BackKeyAndHomeButtonGoToTheMainMenuFromThePageOfStations) {
    for (bool backKey : {true, false}) {
        ShellWorld w;
        appendFixtureStations(w);
        w.load("02Selection");
        w.step();
        w.tap("NextPage");
        ASSERT_TRUE(w.active("Pick91StationFixtureB"));
        if (backKey) w.pressKey(keys::Back);
        else w.tap("HomeButton");
        w.step();
        EXPECT_EQ(w.engine().activeSceneName(), "01MainMenu") << (backKey ? "back key" : "home button");
    }
}

// Which entries the pages list, from the scenes of the build list alone.
TEST(StationPages, ChoicesComeFromTheScenesOfTheBuildList) {
    struct Scene {
        std::string name;
        std::string text;  // "" = no file
    };
    auto station = [](const std::string& n, int order) { return Scene{n, stationScene(n, n + ".svg", order)}; };
    auto plain = [](const std::string& n) { return Scene{n, R"({"objects": []})"}; };
    struct Case {
        const char* what;
        std::vector<Scene> build;
        std::vector<std::string> expected;  // scenes, in page order
    };
    const Case cases[] = {
        {"no station", {plain("A"), plain("B")}, {}},
        {"by order, ties in build order",
         {station("A", 2), plain("B"), station("C", 1), station("D", 1), station("E", -3)},
         {"E", "C", "D", "A"}},
        {"the shelf last when it is in the build list", {plain("13MyDrinks"), station("A", 5)}, {"A", "13MyDrinks"}},
        {"the shelf once when it declares a station itself", {station("13MyDrinks", 0), station("A", 5)}, {"13MyDrinks", "A"}},
        {"a broken scene or a missing one left out", {Scene{"Bad", "{\"objects\": ["}, Scene{"Gone", ""}, station("A", 1)}, {"A"}},
        {"a station with a wrong key left out",
         {Scene{"Odd", R"({"station": {"picture": "x.svg", "oder": 1}, "objects": []})"}, station("A", 1)},
         {"A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld w;
        registerAllScripts(w.registry);
        nlohmann::json list = nlohmann::json::array();
        for (const Scene& s : c.build) {
            if (!s.text.empty()) w.memory.files["scenes/" + s.name + ".json"] = s.text;
            list.push_back(s.name);
        }
        w.memory.files["scenes/build.json"] = list.dump();
        std::vector<StationChoice> choices = stationChoices(w.engine(), "13MyDrinks", "shell/pick_mydrinks.svg");
        std::vector<std::string> got;
        got.reserve(choices.size());
        for (auto& ch : choices) got.push_back(ch.scene);
        EXPECT_EQ(got, c.expected);
    }
    // The shelf's own picture, and the station's picture from its scene.
    TestWorld w;
    registerAllScripts(w.registry);
    w.memory.files["scenes/13MyDrinks.json"] = R"({"objects": []})";
    w.memory.files["scenes/L.json"] = stationScene("L", "lemonade/pick_lemonade.svg", 1);
    w.memory.files["scenes/build.json"] = R"(["L", "13MyDrinks"])";
    EXPECT_EQ(stationChoices(w.engine(), "13MyDrinks", "shell/pick_mydrinks.svg"),
              (std::vector<StationChoice>{{"L", "lemonade/pick_lemonade.svg"}, {"13MyDrinks", "shell/pick_mydrinks.svg"}}));
}

}  // namespace
}  // namespace dk
