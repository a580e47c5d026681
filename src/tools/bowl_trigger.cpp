// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/bowl_trigger.h"

#include <string>

#include "platform/scene_object.h"
#include "shell/scene_button.h"
#include "tools/drag_scissor.h"
#include "tools/object_ops.h"

namespace dk {

namespace {
// One container's pour. A dry one (flour, sugar) plays the dry sound and the particles of its
// child `figure`; a liquid one shows its child `figure`, the stream, while the liquid sound plays.
struct Pour {
    const char* name;
    float takeY;  // where the bowl holds it, in the parent's space
    bool dry;
    size_t figure;
    size_t layer;  // the child of "ItemsInBowl" that grows
    float growTime;
    float pourTime;
    float pauseAfter;  // before it leaves
    const char* next;  // the delivery called when it has left
};

constexpr Pour kPours[] = {
    {"Flour", 0.45f, true, 1, 0, 1.2f, 2.0f, 1.0f, "BringSuger"},
    {"Suger", 0.45f, true, 2, 1, 1.2f, 2.0f, 1.0f, "BringMilk"},
    {"MilkPack", 0.1f, false, 0, 1, 0.7f, 2.0f, 0, "BringGel"},  // the sugar layer, again
    {"Gel", 0.15f, false, 0, 3, 0.7f, 1.6f, 0, "BringBetter"},
};

const Pour* pourOf(const std::string& name) {
    for (const Pour& p : kPours)
        if (name == p.name) return &p;
    return nullptr;
}

void showFigure(const Pour& p, SceneObject* container, bool on) {
    SceneObject* figure = container->child(p.figure);
    if (!p.dry) ops::setActive(figure, on);
    else if (on) ops::playParticles(figure);
    else ops::stopParticles(figure);
}
}  // namespace

void BowlTrigger::start() {
    PoruingSound = ops::audioOf(find("PoringSound"));
    puringLiquadsound = ops::audioOf(find("PourGlassDrink"));
}

void BowlTrigger::onContactBegin(const Contact& c) { startSequence(Arrival(ObjRef(&c.other))); }

TimedSequence BowlTrigger::Arrival(ObjRef arriving) {
    SceneObject* a = arriving.get();
    if (!a) co_return;
    if (a->name() == "Spoon") {
        ops::setActive(a->child(0), true);  // the filled look; the spoon stays draggable
        co_return;
    }
    const Pour* pour = pourOf(a->name());
    if (!pour) co_return;

    // Take: the container can no longer be dragged or touch the bowl again.
    ops::setScript<DragScissor>(a, false);
    ops::setBoxCollider(a, false);
    tween(TweenRequest::move(*a).setX(0.12f).setY(pour->takeY).setTime(0.7f).setDelay(0.1f).linear().localSpace());
    tween(TweenRequest::rotate(*a).setZ(55.97f).setTime(0.7f).setDelay(0.5f).linear().localSpace());
    co_await wait(1.0f);

    if (!(a = arriving.get())) co_return;
    const AudioRef& sound = pour->dry ? PoruingSound : puringLiquadsound;
    ops::play(sound);
    showFigure(*pour, a, true);
    if (SceneObject* layer = ops::childOf(find("ItemsInBowl"), pour->layer))
        tween(TweenRequest::scale(*layer).setX(1).setY(1).setTime(pour->growTime).setDelay(0.1f).linear().localSpace());
    co_await wait(pour->pourTime);
    ops::stop(sound);
    if ((a = arriving.get())) showFigure(*pour, a, false);
    if (pour->pauseAfter > 0) co_await wait(pour->pauseAfter);

    if (!(a = arriving.get())) co_return;
    tween(TweenRequest::move(*a).setX(-10).setY(0.45f).setTime(0.7f).setDelay(0.1f).linear().localSpace().then(pour->next, object()));
}

void BowlTrigger::deliver(const char* name, float x, float y, const char* then) {
    if (SceneObject* o = find(name))
        tween(TweenRequest::move(*o).setX(x).setY(y).setTime(0.7f).setDelay(0.1f).linear().localSpace().then(then, object()));
}

void BowlTrigger::BringSuger() { deliver("Suger", 0.96f, -0.39f, "ShowRack"); }
void BowlTrigger::ShowRack() { ops::setActive(Rack.get(), true); }
void BowlTrigger::BringMilk() { deliver("MilkPack", 0.96f, -0.39f, "OnMilkDrag"); }
void BowlTrigger::OnMilkDrag() { ops::setScript<DragScissor>(find("MilkPack"), true); }
void BowlTrigger::BringGel() { deliver("Gel", 0.96f, -0.39f, "OnGelDrag"); }
void BowlTrigger::OnGelDrag() { ops::setScript<DragScissor>(find("Gel"), true); }
void BowlTrigger::BringBetter() { deliver("Better", -0.72f, 0.11f, "OnBetterButton"); }

void BowlTrigger::OnBetterButton() {
    ops::setActive(handMachine.get(), true);
    ops::setScript<SceneButton>(find("Better"), true);
}

}  // namespace dk
