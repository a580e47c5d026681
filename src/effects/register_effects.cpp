#include "effects/blinking_obj.h"
#include "effects/celebration.h"
#include "effects/rotate_full_circle.h"
#include "effects/scale_obj.h"
#include "effects/star_fx_controller.h"
#include "effects/vfx_controller.h"
#include "game/register_scripts.h"
#include "platform/script_registry.h"

namespace dk {

void registerEffectScripts(ScriptRegistry& registry) {
    registry.add(ClassBuilder<BlinkingObj>("BlinkingObj")
                     .field("BlinkingSpeed", &BlinkingObj::BlinkingSpeed)
                     .field("IsBlinking", &BlinkingObj::IsBlinking)
                     .handler("Blinker", &BlinkingObj::Blinker)
                     .build());
    registry.add(ClassBuilder<RotateFullCircle>("RotateFullCircle")
                     .field("IsRotate", &RotateFullCircle::IsRotate)
                     .field("Speed", &RotateFullCircle::Speed)
                     .field("MySeletedDirection", &RotateFullCircle::MySeletedDirection)
                     .build());
    registry.add(ClassBuilder<ScaleObj>("ScaleObj")
                     .field("SpeedOfScling", &ScaleObj::SpeedOfScling)
                     .field("ScaleToPoint", &ScaleObj::ScaleToPoint)
                     .field("DelayInScling", &ScaleObj::DelayInScling)
                     .field("MySelectedType", &ScaleObj::MySelectedType)
                     .build());
    registry.add(ClassBuilder<starFxController>("starFxController")
                     .field("starFX", &starFxController::starFX)
                     .field("ea", &starFxController::ea)
                     .field("delay", &starFxController::delay)
                     .handler("Reset", &starFxController::Reset)
                     .build());
    registry.add(ClassBuilder<Celebration>("Celebration")
                     .field("Watch", &Celebration::Watch)
                     .field("Delay", &Celebration::Delay)
                     .field("Confetti", &Celebration::Confetti)
                     .field("Stars", &Celebration::Stars)
                     .field("Cheer", &Celebration::Cheer)
                     .field("CheerDelay", &Celebration::CheerDelay)
                     .handler("Celebrate", &Celebration::Celebrate)
                     .build());
    registry.add(ClassBuilder<vfxController>("vfxController")
                     .field("starFx01Templates", &vfxController::starFx01Templates)
                     .field("starFx02Templates", &vfxController::starFx02Templates)
                     .field("starFx03Templates", &vfxController::starFx03Templates)
                     .field("starFx04Templates", &vfxController::starFx04Templates)
                     .field("starFx05Templates", &vfxController::starFx05Templates)
                     .field("bgFxTemplates", &vfxController::bgFxTemplates)
                     .handler("ChangedStarImage", &vfxController::ChangedStarImage)
                     .handler("ChangedStarFX", &vfxController::ChangedStarFX)
                     .handler("ChangedLevel", &vfxController::ChangedLevel)
                     .handler("ChangedBgFx", &vfxController::ChangedBgFx)
                     .handler("PlayStarFX", &vfxController::PlayStarFX)
                     .build());
}

}  // namespace dk
