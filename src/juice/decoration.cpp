// SPDX-License-Identifier: GPL-3.0-or-later
#include "juice/decoration.h"

#include "platform/engine.h"
#include "shell/game_manager.h"

namespace dk {
namespace {

/// Item `i` of a decoration list, or nullptr when the list is shorter (or `i` negative).
SceneObject* item(const std::vector<ObjRef>& items, int32_t i) {
    if (i < 0 || static_cast<size_t>(i) >= items.size()) return nullptr;
    return items[static_cast<size_t>(i)].get();
}

void showAt(SceneObject* o, SceneObject* marker) {
    if (!o) return;
    o->setActive(true);
    if (marker) o->setWorldPosition(marker->worldPosition());
}

}  // namespace

void Decoration::start() {
    EndSound = AudioRef(ObjRef(find("EndSound")));
    creamno = 0;
    Pipeno = 0;
    chohcono = 0;
    const GameManager& g = GameManager::Instance();
    if (g.GlassNo < 1 || g.GlassNo > 4) return;
    const ObjRef* glasses[] = {&Glass1, &Glass2, &Glass3, &Glass4};
    SceneObject* glass = glasses[g.GlassNo - 1]->get();
    if (!glass) return;
    glass->setActive(true);
    // The filling of the chosen fruit; a fruit code outside 1..4 shows an empty glass.
    if (g.JuiceToMake >= 1)
        if (SceneObject* fill = glass->child(static_cast<size_t>(g.JuiceToMake - 1))) fill->setActive(true);
}

void Decoration::decorate(std::vector<ObjRef>& items, int32_t& counter, int32_t cycle, const char* marker) {
    if (SceneObject* play = PlayBtn.get()) play->setActive(true);
    const int32_t n = counter;
    SceneObject* place = find(marker);  // the chosen glass's marker: only its markers are active
    if (n == 0) {
        showAt(item(items, 0), place);
        if (SceneObject* last = item(items, cycle - 1)) last->setActive(false);
    } else if (n > 0) {
        if (SceneObject* prev = item(items, n - 1)) prev->setActive(false);
        showAt(item(items, n), place);
    }
    counter = n == cycle - 1 ? 0 : n + 1;
}

void Decoration::Pipes() { decorate(pipe, Pipeno, 3, "PipePlace"); }
void Decoration::Choclates() { decorate(choco, chohcono, 3, "ChoclatePlace"); }
void Decoration::Cream() { decorate(Creams, creamno, 4, "CreamPlace"); }

TimedSequence Decoration::PlayAgain() {
    if (AudioSource* s = EndSound.get()) s->play();
    // The celebration fills the wait; it has its own timing and never moves the scene change.
    if (SceneObject* c = Celebration.get()) c->setActive(true);
    co_await wait(4.0f);
    engine().loadScene("01MainMenu");
}

}  // namespace dk
