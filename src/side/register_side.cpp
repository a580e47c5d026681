#include "game/register_scripts.h"
#include "platform/script_registry.h"
#include "side/blade.h"
#include "side/brush_handle.h"
#include "side/fruit.h"
#include "side/fruit_spawner.h"
#include "side/on_down.h"
#include "side/remove_mud.h"
#include "side/send_after.h"
#include "side/slice_counter.h"

namespace dk {

void registerSideScripts(ScriptRegistry& registry) {
    registry.add(ClassBuilder<RemoveMud>("RemoveMud")
                     .field("TempA", &RemoveMud::TempA)
                     .field("IsMudCleaned", &RemoveMud::IsMudCleaned)
                     .field("Brush", &RemoveMud::Brush)
                     .field("NextBtnMenu", &RemoveMud::NextBtnMenu)
                     .build());
    registry.add(ClassBuilder<on_down>("on_down")
                     .field("items", &on_down::items)
                     .field("count", &on_down::count)
                     .field("nextbtn", &on_down::nextbtn)
                     .field("comp", &on_down::comp)
                     .field("mazy", &on_down::mazy)
                     .handler("active", &on_down::active)
                     .handler("next", &on_down::next)
                     .build());
    registry.add(ClassBuilder<Fruit>("Fruit")
                     .field("fruitSlicedTemplate", &Fruit::fruitSlicedTemplate)
                     .field("startForce", &Fruit::startForce)
                     .build());
    registry.add(ClassBuilder<FruitSpawner>("FruitSpawner")
                     .field("fruitTemplate", &FruitSpawner::fruitTemplate)
                     .field("spawnPoints", &FruitSpawner::spawnPoints)
                     .field("minDelay", &FruitSpawner::minDelay)
                     .field("maxDelay", &FruitSpawner::maxDelay)
                     .handler("SpawnFruits", &FruitSpawner::SpawnFruits)
                     .build());
    registry.add(ClassBuilder<Blade>("Blade")
                     .field("bladeTrailTemplate", &Blade::bladeTrailTemplate)
                     .field("minCuttingVelocity", &Blade::minCuttingVelocity)
                     .build());
    registry.add(ClassBuilder<BrushHandle>("BrushHandle")
                     .field("letGoWhenActive", &BrushHandle::letGoWhenActive)
                     .field("returnTime", &BrushHandle::returnTime)
                     .build());
    registry.add(ClassBuilder<SliceCounter>("SliceCounter")
                     .field("goal", &SliceCounter::goal)
                     .field("slicedTag", &SliceCounter::slicedTag)
                     .field("countText", &SliceCounter::countText)
                     .field("stopOnFinish", &SliceCounter::stopOnFinish)
                     .field("finish", &SliceCounter::finish)
                     .build());
    registry.add(ClassBuilder<SendAfter>("SendAfter")
                     .field("target", &SendAfter::target)
                     .handlerNameField("handler", &SendAfter::handler, "target")
                     .field("delay", &SendAfter::delay)
                     .build());
}

}  // namespace dk
