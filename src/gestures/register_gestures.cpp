// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/register_scripts.h"
#include "gestures/knob_handle.h"
#include "gestures/lever_handle.h"
#include "gestures/path_handle.h"
#include "gestures/scoop_handle.h"
#include "gestures/shake_handle.h"
#include "gestures/twist_handle.h"

namespace dk {
namespace {
// The fields every gesture shares live in its base; the builder wants members of the class itself.
template <class G> ClassBuilder<G> gesture() {
    // `G` cannot be deduced, since there are no arguments, so each registration below names its
    // class.
    ClassBuilder<G> b;
    // `&GestureHandle::targetObject` has a type that belongs to the base; the cast turns it into a
    // member pointer of `G`, which is what lets the builder for `G` take it.
    b.field("targetObject", static_cast<ObjRef G::*>(&GestureHandle::targetObject));
    b.field("lift", static_cast<bool G::*>(&GestureHandle::lift));
    return b;
}
}  // namespace
}  // namespace dk

// One entry a gesture class, each started by gesture() so that the shared fields come first. Only
// settings are listed; running state such as counts and grab offsets stays out.
DK_REGISTER_SCRIPTS(gestures) {
    // The second argument of handlerNameField repeats the name gesture() registers for the object
    // that gets the calls, so the two strings must change together.
    registry.add(gesture<TwistHandle>()
                     .field(DK_MEMBER(&TwistHandle::pivot))
                     .field(DK_MEMBER(&TwistHandle::mode))
                     .field(DK_MEMBER(&TwistHandle::radius))
                     .field(DK_MEMBER(&TwistHandle::stepDegrees))
                     .field(DK_MEMBER(&TwistHandle::turnsNeeded))
                     .field(DK_MEMBER(&TwistHandle::minSweep))
                     .handlerNameField(DK_MEMBER(&TwistHandle::OnStep), "targetObject")
                     .handlerNameField(DK_MEMBER(&TwistHandle::OnDone), "targetObject")
                     .build());
    // `stepSound` is a plain field, unlike OnStep and OnDone, which are registered as handler
    // names tied to `targetObject`.
    registry.add(gesture<KnobHandle>()
                     .field(DK_MEMBER(&KnobHandle::minAngle))
                     .field(DK_MEMBER(&KnobHandle::maxAngle))
                     .field(DK_MEMBER(&KnobHandle::steps))
                     .field(DK_MEMBER(&KnobHandle::stepSound))
                     .handlerNameField(DK_MEMBER(&KnobHandle::OnStep), "targetObject")
                     .handlerNameField(DK_MEMBER(&KnobHandle::OnDone), "targetObject")
                     .build());
    // `range` and `minStroke` depend on each other: set-up refuses a stroke longer than twice the
    // range, so change them as a pair.
    registry.add(gesture<ShakeHandle>()
                     .field(DK_MEMBER(&ShakeHandle::axis))
                     .field(DK_MEMBER(&ShakeHandle::range))
                     .field(DK_MEMBER(&ShakeHandle::minStroke))
                     .field(DK_MEMBER(&ShakeHandle::strokesNeeded))
                     .field(DK_MEMBER(&ShakeHandle::returnTime))
                     .handlerNameField(DK_MEMBER(&ShakeHandle::OnStroke), "targetObject")
                     .handlerNameField(DK_MEMBER(&ShakeHandle::OnDone), "targetObject")
                     .build());
    // `dropSpacing` counts only when `dropTemplate` is set, as set-up passes a spacing of 0
    // without one. `kSwitchStep` is a constant of the class and so is not a field here.
    registry.add(gesture<PathHandle>()
                     .field(DK_MEMBER(&PathHandle::points))
                     .field(DK_MEMBER(&PathHandle::maxStep))
                     .field(DK_MEMBER(&PathHandle::dropTemplate))
                     .field(DK_MEMBER(&PathHandle::dropSpacing))
                     .field(DK_MEMBER(&PathHandle::dropParent))
                     .field(DK_MEMBER(&PathHandle::offset))
                     .handlerNameField(DK_MEMBER(&PathHandle::OnProgress), "targetObject")
                     .handlerNameField(DK_MEMBER(&PathHandle::OnDone), "targetObject")
                     .build());
    // `doneAt` is a part of the slot and `travel` a world distance: with the defaults, 0.9 of 1.5
    // units puts the done point 1.35 units down.
    registry.add(gesture<LeverHandle>()
                     .field(DK_MEMBER(&LeverHandle::travel))
                     .field(DK_MEMBER(&LeverHandle::doneAt))
                     .field(DK_MEMBER(&LeverHandle::springBack))
                     .field(DK_MEMBER(&LeverHandle::returnTime))
                     .handlerNameField(DK_MEMBER(&LeverHandle::OnDone), "targetObject")
                     .build());
    // `target` is the place where the scoop empties, while `targetObject` from the shared fields
    // receives the three handlers; they may be different objects.
    registry.add(gesture<ScoopHandle>()
                     .field(DK_MEMBER(&ScoopHandle::source))
                     .field(DK_MEMBER(&ScoopHandle::target))
                     .field(DK_MEMBER(&ScoopHandle::tip))
                     .field(DK_MEMBER(&ScoopHandle::scoopsNeeded))
                     .field(DK_MEMBER(&ScoopHandle::returnTime))
                     .handlerNameField(DK_MEMBER(&ScoopHandle::OnFill), "targetObject")
                     .handlerNameField(DK_MEMBER(&ScoopHandle::OnPour), "targetObject")
                     .handlerNameField(DK_MEMBER(&ScoopHandle::OnDone), "targetObject")
                     .build());
}
