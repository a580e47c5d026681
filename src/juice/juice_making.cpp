// SPDX-License-Identifier: GPL-3.0-or-later
#include "juice/juice_making.h"

#include "platform/engine.h"
#include "shell/game_manager.h"
#include "shell/scene_button.h"
#include "tools/object_ops.h"

namespace dk {
namespace {

void activate(const ObjRef& ref, bool on) {
    if (SceneObject* o = ref.get()) o->setActive(on);
}

/// Tints children 0, 1 and 2 of the active object `name`.
void tintFirstThree(Engine& e, const char* name, float alpha) {
    SceneObject* group = e.find(name);
    if (!group) return;
    for (size_t i = 0; i < 3; ++i) ops::tintAlpha(group->child(i), alpha);
}

const char* const kFruitGroups[] = {"WaterMelonc", "Oranges", "Bananas", "apples"};

}  // namespace

TimedSequence JuiceMaking::StartSequence() {
    PoruingSound = ops::audioOf(find("PoringSound"));
    BlenderSound = ops::audioOf(find("Blender"));
    puringLiquadsound = ops::audioOf(find("PourGlassDrink"));
    TempA = 0;
    TempB = 1;
    co_await wait(1.0f);
    // One test per code, in this order; any other code shows no fruit.
    GameManager& g = GameManager::Instance();
    if (g.JuiceToMake == 1) activate(CutsWaterMelon, true);
    if (g.JuiceToMake == 2) activate(CutsOrange, true);
    if (g.JuiceToMake == 3) activate(CutsBanana, true);
    if (g.JuiceToMake == 4) activate(CutsApple, true);
    co_await wait(1.0f);
    activate(SugerButttonObj, true);
}

TimedSequence JuiceMaking::SugerButton() {
    activate(SugerCubes, true);
    activate(GameManager::Instance().gm, false);  // the pressed sugar button goes at once
    co_await wait(2.0f);
    activate(IceButtonObj, true);
}

TimedSequence JuiceMaking::IceButton() {
    // The button that was pressed, kept now: the 0.2 s wait must not let a later press of some
    // other scene button decide what is hidden.
    ObjRef pressed = GameManager::Instance().gm;
    activate(IceCubes, true);
    co_await wait(0.2f);
    activate(pressed, false);
    co_await wait(2.0f);
    if (SceneObject* lid = find("JuicerTop"))
        tween(TweenRequest::move(*lid).setX(0).setTime(0.7f).setDelay(0.1f).linear().localSpace().then("turnJuicerOn", object()));
}

void JuiceMaking::turnJuicerOn() {
    ops::setScript<SceneButton>(find("JugButton"), true);
    if (SceneObject* hand = find("OnmachineHand"))
        if (SceneObject* hint = hand->child(0)) hint->setActive(true);
}

void JuiceMaking::JuicerButton() {
    TrunJuicerWork = true;
    if (SceneObject* hand = find("OnmachineHand"))
        if (SceneObject* hint = hand->child(0)) hint->setActive(false);
    SceneObject* button = GameManager::Instance().gm.get();
    if (button) tween(TweenRequest::rotate(*button).setZ(-90).setTime(0.7f).setDelay(0.1f).linear().localSpace());
    ops::play(BlenderSound);
    ops::setScript<SceneButton>(button, false);
}

void JuiceMaking::tintJuice(int32_t k) {
    ops::tintAlpha(ops::childOf(find("Jug"), static_cast<size_t>(k - 1)), TempA);
    tintFirstThree(engine(), "SugerCusInJug", TempB);
    tintFirstThree(engine(), "IceCubes", TempB);
    tintFirstThree(engine(), kFruitGroups[k - 1], TempB);
}

void JuiceMaking::update() {
    if (TrunJuicerWork) {
        TempA += 0.004f;
        TempB -= 0.002f;
        const int32_t code = GameManager::Instance().JuiceToMake;
        if (code >= 1 && code <= 4) tintJuice(code);
    }
    // The last frame still sets every tint, then hands over to the glass screen.
    if (!(TempB > 0) && TrunJuicerWork) {
        TrunJuicerWork = false;
        activate(Glasses, true);
        object().setActive(false);
        ops::stop(BlenderSound);
    }
}

}  // namespace dk
