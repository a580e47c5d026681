#include "tools/bowl_trigger.h"

#include <string>

#include "platform/scene_object.h"
#include "shell/scene_button.h"
#include "tools/drag_scissor.h"
#include "tools/object_ops.h"

namespace dk {

namespace {
AudioRef audioOf(SceneObject* o) { return o ? AudioRef(ObjRef(o)) : AudioRef(); }
void play(const AudioRef& a) { if (AudioSource* s = a.get()) s->play(); }
void stop(const AudioRef& a) { if (AudioSource* s = a.get()) s->stop(); }
void playParticles(SceneObject* o) { if (o && o->particles()) o->particles()->play(); }
void stopParticles(SceneObject* o) { if (o && o->particles()) o->particles()->stop(); }
}  // namespace

void BowlTrigger::start() {
    PoruingSound = audioOf(find("PoringSound"));
    puringLiquadsound = audioOf(find("PourGlassDrink"));
}

void BowlTrigger::onContactBegin(const Contact& c) { startSequence(Arrival(ObjRef(&c.other))); }

TimedSequence BowlTrigger::Arrival(ObjRef arriving) {
    SceneObject* a = arriving.get();
    if (!a) co_return;
    const std::string name = a->name();
    if (name == "Spoon") {
        ops::setActive(a->child(0), true);  // the filled look; the spoon stays draggable
        co_return;
    }
    float takeY;
    if (name == "Flour" || name == "Suger") takeY = 0.45f;
    else if (name == "MilkPack") takeY = 0.1f;
    else if (name == "Gel") takeY = 0.15f;
    else co_return;

    // Take: the container can no longer be dragged or touch the bowl again.
    ops::setScript<DragScissor>(a, false);
    ops::setBoxCollider(a, false);
    tween(TweenRequest::move(*a).setX(0.12f).setY(takeY).setTime(0.7f).setDelay(0.1f).linear().localSpace());
    tween(TweenRequest::rotate(*a).setZ(55.97f).setTime(0.7f).setDelay(0.5f).linear().localSpace());
    co_await wait(1.0f);

    a = arriving.get();
    if (!a) co_return;
    auto grow = [&](size_t child, float time) {
        if (SceneObject* g = ops::childOf(find("ItemsInBowl"), child))
            tween(TweenRequest::scale(*g).setX(1).setY(1).setTime(time).setDelay(0.1f).linear().localSpace());
    };
    const char* next = nullptr;
    if (name == "Flour") {
        playParticles(a->child(1));
        play(PoruingSound);
        grow(0, 1.2f);
        co_await wait(2.0f);
        stop(PoruingSound);
        if ((a = arriving.get())) stopParticles(a->child(1));
        co_await wait(1.0f);
        next = "BringSuger";
    } else if (name == "Suger") {
        play(PoruingSound);
        playParticles(a->child(2));
        grow(1, 1.2f);
        co_await wait(2.0f);
        stop(PoruingSound);
        if ((a = arriving.get())) stopParticles(a->child(2));
        co_await wait(1.0f);
        next = "BringMilk";
    } else if (name == "MilkPack") {
        play(puringLiquadsound);
        ops::setActive(a->child(0), true);
        grow(1, 0.7f);
        co_await wait(2.0f);
        stop(puringLiquadsound);
        if ((a = arriving.get())) ops::setActive(a->child(0), false);
        next = "BringGel";
    } else {
        play(puringLiquadsound);
        ops::setActive(a->child(0), true);
        grow(3, 0.7f);
        co_await wait(1.6f);
        stop(puringLiquadsound);
        if ((a = arriving.get())) ops::setActive(a->child(0), false);
        next = "BringBetter";
    }
    if (!(a = arriving.get())) co_return;
    tween(TweenRequest::move(*a).setX(-10).setY(0.45f).setTime(0.7f).setDelay(0.1f).linear().localSpace().then(next, object()));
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
