// SPDX-License-Identifier: GPL-3.0-or-later
#include "effects/blinking_obj.h"
#include "effects/celebration.h"
#include "effects/rotate_full_circle.h"
#include "effects/scale_obj.h"
#include "effects/star_fx_controller.h"
#include "effects/vfx_controller.h"
#include "game/register_scripts.h"

// Describes the six effect scripts to the registry, one ClassBuilder chain each: fields are the
// settings, handlers the methods that can be called by name. Values that the scripts work out
// while running are left out of the chains. A new setting or handler in one of these classes needs
// its own line here as well as its declaration.
DK_REGISTER_SCRIPTS(effects) {
    // Blinker is a handler as well as the sequence that start() and onEnable() begin. It ends at
    // once when IsBlinking is false, so a call by name blinks nothing until that field is on.
    registry.add(ClassBuilder<BlinkingObj>()
                     .field(DK_MEMBER(&BlinkingObj::BlinkingSpeed))
                     .field(DK_MEMBER(&BlinkingObj::IsBlinking))
                     .handler(DK_MEMBER(&BlinkingObj::Blinker))
                     .build());
    // No handler here: update() reads these fields every frame, so a change to them takes effect
    // on the next one. Speed 0.5 gives half a turn, 180 degrees, a second.
    registry.add(ClassBuilder<RotateFullCircle>()
                     .field(DK_MEMBER(&RotateFullCircle::IsRotate))
                     .field(DK_MEMBER(&RotateFullCircle::Speed))
                     .field(DK_MEMBER(&RotateFullCircle::MySeletedDirection))
                     .build());
    // Its work is set up in start(), so there is no handler to run it again.
    registry.add(ClassBuilder<ScaleObj>()
                     .field(DK_MEMBER(&ScaleObj::SpeedOfScling))
                     .field(DK_MEMBER(&ScaleObj::ScaleToPoint))
                     .field(DK_MEMBER(&ScaleObj::DelayInScling))
                     .field(DK_MEMBER(&ScaleObj::MySelectedType))
                     .build());
    // Reset is what start() calls, and as a handler it can also be called by name. The counters
    // currentEa and currentDelay and the flag isEnd belong to a run and are not registered.
    registry.add(ClassBuilder<starFxController>()
                     .field(DK_MEMBER(&starFxController::starFX))
                     .field(DK_MEMBER(&starFxController::ea))
                     .field(DK_MEMBER(&starFxController::delay))
                     .handler(DK_MEMBER(&starFxController::Reset))
                     .build());
    // Celebrate as a handler gives a second way to cue it besides Watch; m_cued, which records
    // that the cue has come, stays private to the class.
    registry.add(ClassBuilder<Celebration>()
                     .field(DK_MEMBER(&Celebration::Watch))
                     .field(DK_MEMBER(&Celebration::Delay))
                     .field(DK_MEMBER(&Celebration::Confetti))
                     .field(DK_MEMBER(&Celebration::Stars))
                     .field(DK_MEMBER(&Celebration::Cheer))
                     .field(DK_MEMBER(&Celebration::CheerDelay))
                     .handler(DK_MEMBER(&Celebration::Celebrate))
                     .build());
    // The template lists are registered, while the current* selections and DesStarFxObjs are not.
    // The selections have Changed* handlers instead, and PlayStarFX is the handler that plays the
    // result.
    registry.add(ClassBuilder<vfxController>()
                     .field(DK_MEMBER(&vfxController::starFx01Templates))
                     .field(DK_MEMBER(&vfxController::starFx02Templates))
                     .field(DK_MEMBER(&vfxController::starFx03Templates))
                     .field(DK_MEMBER(&vfxController::starFx04Templates))
                     .field(DK_MEMBER(&vfxController::starFx05Templates))
                     .field(DK_MEMBER(&vfxController::bgFxTemplates))
                     .handler(DK_MEMBER(&vfxController::ChangedStarImage))
                     .handler(DK_MEMBER(&vfxController::ChangedStarFX))
                     .handler(DK_MEMBER(&vfxController::ChangedLevel))
                     .handler(DK_MEMBER(&vfxController::ChangedBgFx))
                     .handler(DK_MEMBER(&vfxController::PlayStarFX))
                     .build());
}
