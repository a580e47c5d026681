// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/register_scripts.h"
#include "side/blade.h"
#include "side/brush_handle.h"
#include "side/fruit.h"
#include "side/fruit_spawner.h"
#include "side/hunt_hint.h"
#include "side/on_down.h"
#include "side/remove_mud.h"
#include "side/send_after.h"
#include "side/slice_counter.h"

// Describes the side activities' scripts to the registry, one ClassBuilder chain per class. A
// chain lists the members reachable through the registry: data through field, methods callable by
// name through handler. Private state and values a script works out for itself stay out of the
// chains.
DK_REGISTER_SCRIPTS(side) {
    // TempA and IsMudCleaned are listed, yet RemoveMud::start sets them to 1 and true, so values
    // given to them earlier do not survive it.
    registry.add(ClassBuilder<RemoveMud>()
                     .field(DK_MEMBER(&RemoveMud::TempA))
                     .field(DK_MEMBER(&RemoveMud::IsMudCleaned))
                     .field(DK_MEMBER(&RemoveMud::Brush))
                     .field(DK_MEMBER(&RemoveMud::NextBtnMenu))
                     .build());
    // The find count `value` is left out: it is static, one number shared by all elements, not a
    // setting of one of them.
    registry.add(ClassBuilder<on_down>()
                     .field(DK_MEMBER(&on_down::items))
                     .field(DK_MEMBER(&on_down::count))
                     .field(DK_MEMBER(&on_down::nextbtn))
                     .field(DK_MEMBER(&on_down::comp))
                     .field(DK_MEMBER(&on_down::mazy))
                     .handler(DK_MEMBER(&on_down::active))
                     .handler(DK_MEMBER(&on_down::next))
                     .build());
    // rb is public but not listed, because Fruit::start fills it from the fruit's own object.
    registry.add(ClassBuilder<Fruit>().field(DK_MEMBER(&Fruit::fruitSlicedTemplate)).field(DK_MEMBER(&Fruit::startForce)).build());
    // SpawnFruits is a handler as well as the sequence that start() runs.
    registry.add(ClassBuilder<FruitSpawner>()
                     .field(DK_MEMBER(&FruitSpawner::fruitTemplate))
                     .field(DK_MEMBER(&FruitSpawner::spawnPoints))
                     .field(DK_MEMBER(&FruitSpawner::minDelay))
                     .field(DK_MEMBER(&FruitSpawner::maxDelay))
                     .handler(DK_MEMBER(&FruitSpawner::SpawnFruits))
                     .build());
    registry.add(ClassBuilder<Blade>().field(DK_MEMBER(&Blade::bladeTrailTemplate)).field(DK_MEMBER(&Blade::minCuttingVelocity)).build());
    registry.add(
        ClassBuilder<BrushHandle>().field(DK_MEMBER(&BrushHandle::letGoWhenActive)).field(DK_MEMBER(&BrushHandle::returnTime)).build());
    registry.add(ClassBuilder<SliceCounter>()
                     .field(DK_MEMBER(&SliceCounter::goal))
                     .field(DK_MEMBER(&SliceCounter::slicedTag))
                     .field(DK_MEMBER(&SliceCounter::countText))
                     .field(DK_MEMBER(&SliceCounter::stopOnFinish))
                     .field(DK_MEMBER(&SliceCounter::finish))
                     .build());
    // Delay and Offset have defaults in the class (20 s and 0.55, 0.6); the three references start
    // out empty.
    registry.add(ClassBuilder<HuntHint>()
                     .field(DK_MEMBER(&HuntHint::Items))
                     .field(DK_MEMBER(&HuntHint::Hand))
                     .field(DK_MEMBER(&HuntHint::Done))
                     .field(DK_MEMBER(&HuntHint::Delay))
                     .field(DK_MEMBER(&HuntHint::Offset))
                     .build());
    // `handler` holds a method name as text, so it is registered with the name of the field whose
    // object receives the call, here "target". Renaming that field means changing this string too.
    registry.add(ClassBuilder<SendAfter>()
                     .field(DK_MEMBER(&SendAfter::target))
                     .handlerNameField(DK_MEMBER(&SendAfter::handler), "target")
                     .field(DK_MEMBER(&SendAfter::delay))
                     .build());
}
