// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/station_pages.h"

#include <algorithm>
#include <cstdio>

#include "platform/check.h"
#include "shell/open_scene.h"
#include "shell/scene_button.h"
#include "shell/sound_effect.h"

namespace dk {

// Turns the build list into extra pages of the selection screen and steps through them.
// stationChoices picks the scenes to offer, start() hands them to buildPages, which makes the
// cards and dots once, and show() then switches between what was made. ChangePage goes through
// ShowPage, whose range check keeps m_page between 0 and pageCount() - 1. The first page belongs
// to the scene and is not in m_pages: page 0 is the FirstPage objects, page n is m_pages[n - 1].
std::vector<StationChoice> stationChoices(Engine& engine, const std::string& myDrinksScene, const std::string& myDrinksPicture) {
    struct Found {
        StationChoice choice;
        int32_t order;
    };
    std::vector<Found> found;
    // Two flags, because the shelf may be in the build list with or without a station entry. With
    // one it is already in `found`; without one it is added at the end, so it never gets two
    // cards.
    bool shelfListed = false;
    bool shelfInBuild = false;
    for (const std::string& name : engine.buildList()) {
        if (name == engine.activeSceneName()) continue;
        std::string error;
        const SceneDef* def = engine.sceneFile(name, &error);
        if (!def) {
            std::fprintf(stderr, "selection: %s is left out of the stations: %s\n", name.c_str(), error.c_str());
            continue;
        }
        if (name == myDrinksScene) shelfInBuild = true;
        if (!def->station) continue;
        found.push_back({{name, def->station->picture}, def->station->order});
        shelfListed = shelfListed || name == myDrinksScene;
    }
    // Stable, so equal orders keep their build order: A, B, C with orders 2, 1, 1 become B, C, A.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.order < b.order; });
    std::vector<StationChoice> out;
    out.reserve(found.size() + 1);
    for (auto& f : found) out.push_back(std::move(f.choice));
    if (shelfInBuild && !shelfListed && !myDrinksPicture.empty()) out.push_back({myDrinksScene, myDrinksPicture});
    return out;
}

void StationPages::start() {
    buildPages(stationChoices(engine(), MyDrinksScene, MyDrinksPicture));
    if (pageCount() < 2) return;  // the screen as it always was: no arrows, no dots
    for (const UIButtonRef& arrow : {PreviousButton, NextButton})
        if (SceneObject* o = arrow.object()) o->setActive(true);
    // Called directly because ShowPage(1) would return at once, m_page being 0 already, and leave
    // the dots and arrows unset.
    show(0);
}

// Every page but the first is made here, hidden, from the templates of the scene.
void StationPages::buildPages(const std::vector<StationChoice>& choices) {
    // At least 1: a step of 0 would never end the loop below. With 4 per page, 9 choices make
    // pages of 4, 4 and 1.
    size_t perPage = static_cast<size_t>(std::max(CardsPerPage, 1));
    for (size_t first = 0; first < choices.size(); first += perPage) {
        SceneObject& page = engine().createObject("StationPage" + std::to_string(m_pages.size() + 1), &object());
        page.setActive(false);
        m_pages.push_back(&page);
        size_t count = std::min(perPage, choices.size() - first);
        for (size_t i = 0; i < count; ++i) {
            const StationChoice& choice = choices[first + i];
            SceneObject* card = engine().instantiate(Card, &page);
            DK_CHECK_OR_RETURN(card, "StationPages: no Card template");
            card->setName("Pick" + choice.scene);
            // Centres the cards by this page's own count: at spacing 3.6, three stand at -3.6, 0
            // and 3.6 from CardsAt.x, two at -1.8 and 1.8.
            float x = CardsAt.x + (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * CardSpacing;
            card->setLocalPosition({x, CardsAt.y, card->localPosition().z});
            if (auto* open = card->script<OpenScene>()) open->sceneName = choice.scene;
            SceneObject* picture = card->findChild("Picture", false);
            DK_CHECK_OR_RETURN(picture && picture->sprite(), "StationPages: the Card template has no child \"Picture\" with a sprite");
            picture->sprite()->image = choice.picture;
        }
    }
    if (m_pages.empty()) return;
    int32_t dots = pageCount();
    for (int32_t i = 0; i < dots; ++i) {
        SceneObject* dot = engine().instantiate(Dot, &object());
        DK_CHECK_OR_RETURN(dot, "StationPages: no Dot template");
        dot->setName("PageDot" + std::to_string(i));
        float x = DotsAt.x + (static_cast<float>(i) - static_cast<float>(dots - 1) / 2) * DotSpacing;
        dot->setLocalPosition({x, DotsAt.y, dot->localPosition().z});
        // From 1, as ShowPage counts; a SceneButton with itemNumber 0 would send no argument.
        if (auto* button = dot->script<SceneButton>()) button->itemNumber = i + 1;
        m_dots.push_back(dot);
    }
}

void StationPages::show(int32_t page) {
    m_page = page;
    for (const ObjRef& o : FirstPage)
        if (SceneObject* p = o.get()) p->setActive(page == 0);
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (SceneObject* p = m_pages[i].get()) p->setActive(page == static_cast<int32_t>(i) + 1);
    for (size_t i = 0; i < m_dots.size(); ++i) {
        SceneObject* d = m_dots[i].get();
        if (!d) continue;
        bool on = page == static_cast<int32_t>(i);
        if (SceneObject* c = d->findChild("On", false)) c->setActive(on);
        if (SceneObject* c = d->findChild("Off", false)) c->setActive(!on);
    }
    if (UIButton* b = PreviousButton.get()) b->interactable = page > 0;
    if (UIButton* b = NextButton.get()) b->interactable = page < pageCount() - 1;
}

// The extra 1 turns an index into a page number: from index 1, a step of +1 asks for page 3, which
// is index 2.
void StationPages::ChangePage(int32_t step) { ShowPage(m_page + step + 1); }

void StationPages::ShowPage(int32_t number) {
    int32_t page = number - 1;
    if (page < 0 || page >= pageCount() || page == m_page) return;
    show(page);
    // The fun corner's carousel sounds: a page shown, a click.
    playSoundEffect(1);
    playSoundEffect(0);
}

}  // namespace dk
