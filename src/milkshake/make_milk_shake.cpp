// SPDX-License-Identifier: GPL-3.0-or-later
#include "milkshake/make_milk_shake.h"

#include "platform/scene_object.h"
#include "shell/game_manager.h"
#include "shell/scene_button.h"
#include "tools/drag_scissor.h"
#include "tools/object_ops.h"

namespace dk {

namespace {
// Runs the recipe as chains of tweens, each naming the handler to call when it ends: BetterOn
// leads to BringSpoon and DragSpoon, and a flavour choice leads to onJugMachine. JucieOn then
// starts the blending fade, whose end in update leads to JugDrag. Objects are looked up by name at
// each use, and a tween is skipped when its object is not found, which also ends the chain there.
// GameManager carries the shared state: gm gives the button to act on, and Juiceno must be set
// before blending because update picks the fading layer from it.
SceneObject* pressed() { return GameManager::Instance().gm.get(); }

// Every tween of the controller: linear, no loop, goals in the parent's space.
TweenRequest moveX(SceneObject& o, float x, float time, float delay) {
    return TweenRequest::move(o).setX(x).setTime(time).setDelay(delay).linear().localSpace();
}
}  // namespace

// Visits the first three children of "Injuicer" and the first three children of each, by index:
// 0/0, 0/1, 0/2, 1/0 and so on to 2/2. The order of children in the scene therefore matters.
template <class F> void MakeMilkShake::forEachPiece(F f) {
    SceneObject* injuicer = find("Injuicer");
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = 0; j < 3; ++j) f(ops::childOf(ops::childOf(injuicer, i), j));
}

// Resets the fade values, so whatever was set for these registered fields beforehand is
// overwritten. The sounds are found by object name here too, which must happen before BetterOn or
// JucieOn plays one.
void MakeMilkShake::start() {
    TempA = 0;
    TempB = 1;
    PoruingSound = ops::audioOf(find("PoringSound"));
    BlenderSound = ops::audioOf(find("Blender"));
    puringLiquadsound = ops::audioOf(find("PourGlassDrink"));
    TempJuice1 = 1;
    TempReadyJuice = 0;
    if (SceneObject* flour = find("Flour"))
        tween(TweenRequest::move(*flour).setX(0.96f).setY(-0.39f).setTime(0.7f).setDelay(0.1f).linear().localSpace());
}

void MakeMilkShake::update() {
    if (BetterWork) {
        TempA += 0.008f;
        TempB -= 0.005f;
        ops::tintAlpha(find("BetterLayer"), TempA);
        ops::tintAlpha(find("FlourLayer"), TempB);
        ops::tintAlpha(find("SugerLayer"), TempB);
        ops::tintAlpha(find("Waterget"), TempB);
    }
    if (JucierWork) {
        // The steps are per update call, not per second. From 0, the blended layer reaches 1 after
        // about 125 calls (125 x 0.008), when the pieces and milk have come down to about 0.375 (1
        // - 125 x 0.005).
        TempJuice1 -= 0.005f;
        TempReadyJuice += 0.008f;
        const float a = TempJuice1;
        forEachPiece([a](SceneObject* piece) { ops::tintAlpha(piece, a); });
        ops::tintAlpha(find("MilkInJuice"), TempJuice1);
        switch (GameManager::Instance().Juiceno) {
            case 1:
                ops::tintAlpha(find("JuiceOrange"), TempReadyJuice);
                break;
            case 2:
                ops::tintAlpha(find("JuiceStrawberry"), TempReadyJuice);
                break;
            case 3:
                ops::tintAlpha(find("JuicePineApple"), TempReadyJuice);
                break;
            default:
                break;
        }
    }
    // TempReadyJuice stays at its final value, so the JucierWork test is what makes this block run
    // once. Without it, the lid would be sent away again on each later frame.
    if (TempReadyJuice >= 1.0f && JucierWork) {
        ops::stop(BlenderSound);
        JucierWork = false;
        if (SceneObject* top = find("JugTop")) tween(moveX(*top, -20, 0.7f, 1.1f).then("JugDrag", object()));
    }
}

TimedSequence MakeMilkShake::BetterOn() {
    if (ParticleEmitter* p = part.get()) p->play();
    ops::play(BlenderSound);
    ops::setActive(find("HandMachine"), false);
    BetterWork = true;
    // The button stops reacting while its own animation plays, so mixing is not started twice.
    ops::setScript<SceneButton>(pressed(), false);
    ops::setSpriteAnimation(pressed(), true);
    co_await wait(2.0f);
    ops::stop(BlenderSound);
    ops::setSpriteAnimation(pressed(), false);  // whatever gm names now
    if (SceneObject* better = find("Better"))
        tween(TweenRequest::move(*better).setX(-10).setY(0.11f).setTime(0.7f).setDelay(0.1f).linear().localSpace().then("BringSpoon",
                                                                                                                        object()));
}

// The spoon arrives after 0.8 s (0.1 + 0.7) and becomes draggable then, while the cone needs 1.1 s
// (0.4 + 0.7).
void MakeMilkShake::BringSpoon() {
    ops::setRenderer(find("PuttCreamhand"), true);
    if (SceneObject* cone = find("Cone")) tween(moveX(*cone, 2.96f, 0.7f, 0.4f));
    if (SceneObject* spoon = find("Spoon")) tween(moveX(*spoon, 0.64f, 0.7f, 0.1f).then("DragSpoon", object()));
}

void MakeMilkShake::DragSpoon() { ops::setScript<DragScissor>(find("Spoon"), true); }

// Makes the tool visible and touchable, then hides the whole rack, so the other tool cannot be
// taken until the rack is shown again.
void MakeMilkShake::takeTool(const char* name) {
    SceneObject* tool = find(name);
    ops::setRenderer(tool, true);
    ops::setBoxCollider(tool, true);
    ops::setActive(Rack.get(), false);
}

void MakeMilkShake::ScissorOn() { takeTool("Sissor"); }
void MakeMilkShake::KnifeOn() { takeTool("Knifes"); }

void MakeMilkShake::chooseFlavour(int32_t juiceno, const ObjRef& fruit) {
    GameManager::Instance().Juiceno = juiceno;
    ops::setActive(fruit.get(), true);
    if (SceneObject* top = find("JugTop")) tween(moveX(*top, 0, 0.7f, 1.1f).then("onJugMachine", object()));
    // Hiding the parent takes the buttons beside the pressed one away with it, so no second
    // flavour can be picked from that group.
    if (SceneObject* button = pressed()) ops::setActive(button->parent(), false);
}

void MakeMilkShake::OrangeJuiceMake() { chooseFlavour(1, Oranges); }
void MakeMilkShake::StrawBerryJuiceMake() { chooseFlavour(2, Strawberry); }
void MakeMilkShake::PineAppleJuiceMake() { chooseFlavour(3, PineAple); }

// Arms the blend button only once the lid is on, which keeps JucieOn from running before the
// flavour is recorded.
void MakeMilkShake::onJugMachine() {
    ops::setScript<SceneButton>(find("Button"), true);
    ops::setActive(ops::childOf(find("HandJuice"), 0), true);
}

void MakeMilkShake::JucieOn() {
    JucierWork = true;
    ops::play(BlenderSound);
    if (SceneObject* button = pressed()) tween(TweenRequest::rotate(*button).setZ(-90).setTime(0.5f).setDelay(0.1f).linear().localSpace());
    ops::setActive(ops::childOf(find("HandJuice"), 0), false);
    ops::setScript<SceneButton>(pressed(), false);
}

void MakeMilkShake::JugDrag() {
    if (ParticleEmitter* p = part.get()) p->play();
    SceneObject* jug = find("Jug");
    // Once detached, the jug's local position is its world position, so later local-space moves do
    // not depend on the old parent.
    if (jug) jug->detach();
    // The fade stops with the pieces still at about 0.375, so they are cleared here in one step.
    forEachPiece([](SceneObject* piece) { ops::tintAlpha(piece, 0); });
    ops::tintAlpha(find("MilkInJuice"), TempJuice1);
    if (jug) {
        ops::setEdgeCollider(jug, false);
        engine().addScript(*jug, "DragScissor");  // by registered name
    }
    if (SceneObject* glasses = find("Glasses")) tween(moveX(*glasses, 12.6f, 0.7f, 1.1f));
}

void MakeMilkShake::RemoveBowl() {
    if (SceneObject* bowl = find("Bowl")) tween(moveX(*bowl, -10, 0.7f, 0.1f));
}

}  // namespace dk
