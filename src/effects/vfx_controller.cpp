// SPDX-License-Identifier: GPL-3.0-or-later
#include "effects/vfx_controller.h"

#include <cstdio>

#include "effects/star_fx_controller.h"

namespace dk {

namespace {
// Replaces the star effect on display. Each Changed* handler stores one choice and replays
// everything through PlayStarFX(), which clears the old effects, then creates the background and
// the star. Template lookups go through pick(), which answers nullptr and writes a line to stderr
// when the index is out of range or the slot is unset.
const TemplateRef* pick(const std::vector<TemplateRef>& list, int32_t index, const char* what) {
    if (index >= 0 && static_cast<size_t>(index) < list.size() && list[static_cast<size_t>(index)])
        return &list[static_cast<size_t>(index)];
    std::fprintf(stderr, "vfxController: no %s template at index %d\n", what, index);
    return nullptr;
}
}  // namespace

// Only resets the choices; no effect is created until a handler runs.
void vfxController::start() {
    currentStarImage = 0;
    currentStarFx = 0;
    currentLevel = 0;
    currentBgFx = 0;
}

void vfxController::ChangedStarImage(int32_t value) {
    currentStarImage = value;
    PlayStarFX();
}
void vfxController::ChangedStarFX(int32_t value) {
    currentStarFx = value;
    PlayStarFX();
}
// Straight after start(), ChangedLevel(3) plays starFx01Templates[0] with three stars and no
// background.
void vfxController::ChangedLevel(int32_t value) {
    currentLevel = value;
    PlayStarFX();
}
void vfxController::ChangedBgFx(int32_t value) {
    currentBgFx = value;
    PlayStarFX();
}

void vfxController::PlayStarFX() {
    DesStarFxObjs.clear();
    for (SceneObject* o : engine().findAllWithTag("Effects")) DesStarFxObjs.emplace_back(o);
    for (ObjRef& r : DesStarFxObjs)
        if (SceneObject* o = r.get()) engine().destroy(*o);  // a child may have gone with its parent

    // A failed background lookup does not stop the star effect below.
    if (currentBgFx != 0)
        if (const TemplateRef* bg = pick(bgFxTemplates, currentBgFx, "background effect")) engine().instantiate(*bg);

    const std::vector<TemplateRef>* lists[] = {&starFx01Templates, &starFx02Templates, &starFx03Templates, &starFx04Templates,
                                               &starFx05Templates};
    // A list number outside 0 to 4 ends here, with the old effects already cleared and any
    // background created.
    if (currentStarImage < 0 || currentStarImage > 4) return;
    const TemplateRef* star = pick(*lists[currentStarImage], currentStarFx, "star effect");
    if (!star) return;
    engine().instantiate(*star);
    // Creating the copy made its controller the newest one: the count goes to it.
    if (starFxController* fx = starFxController::myStarFxController()) fx->ea = currentLevel;
}

}  // namespace dk
