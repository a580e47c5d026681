// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The selection screen's pages: the first is the screen as the scene lays it out (the two
// kitchen stations, the fruit board, the fun corner); after it come the drink stations of the
// build list, found by the "station" entry of their scenes, and the shelf of the player's
// drinks. An arrow on each side and a row of dots step through the pages, as in the fun
// corner. With no station in the build list there is one page and nothing of this shows.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

/// One entry of the pages of stations: the scene it opens and its picture.
struct StationChoice {
    std::string scene;
    std::string picture;
    bool operator==(const StationChoice&) const = default;
};

/// The scenes of the build list that declare a "station", by their order (ties in build
/// order), then the shelf `myDrinksScene` when it is in the build list and not a station
/// already. A scene that cannot be read is left out, with a line on stderr saying why.
std::vector<StationChoice> stationChoices(Engine& engine, const std::string& myDrinksScene, const std::string& myDrinksPicture);

class StationPages : public Script {
public:
    std::vector<ObjRef> FirstPage;  ///< the objects of the first page
    TemplateRef Card;               ///< a station's entry: a scene button with an OpenScene and a child "Picture"
    TemplateRef Dot;                ///< a page dot: children "Off" and "On", a scene button sending ShowPage
    UIButtonRef PreviousButton;     ///< shown when there is more than one page
    UIButtonRef NextButton;
    int32_t CardsPerPage = 4;
    float CardSpacing = 3.6f;  ///< between the centres of the cards of a page, which stand centred
    Vec2 CardsAt{0, 0.6f};
    float DotSpacing = 0.8f;
    Vec2 DotsAt{0, -3.25f};
    std::string MyDrinksScene;
    std::string MyDrinksPicture;

    void start() override;
    /// Steps `step` pages on (the arrows: -1, +1); no page before the first or after the last.
    void ChangePage(int32_t step);
    /// Shows page `number`, counted from 1 (a dot's item number).
    void ShowPage(int32_t number);

    int32_t page() const { return m_page; }
    int32_t pageCount() const { return 1 + static_cast<int32_t>(m_pages.size()); }

private:
    void show(int32_t page);
    void buildPages(const std::vector<StationChoice>& choices);

    std::vector<ObjRef> m_pages;  ///< the pages after the first
    std::vector<ObjRef> m_dots;
    int32_t m_page = 0;
};

}  // namespace dk

DK_SCRIPT_NAME(dk::StationPages);
