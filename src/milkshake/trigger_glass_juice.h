// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The glass target: the filled jug dropped on it moves over the glass, tilts and pours the
// chosen milkshake, the filled glass shows, the jug leaves and the selection screen follows
// 7.1 s after the contact.

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class TriggerGlassJuice : public Script {
public:
    void onContactBegin(const Contact& c) override;

private:
    TimedSequence ContactBegin(ObjRef other);
};

}  // namespace dk

DK_SCRIPT_NAME(dk::TriggerGlassJuice);
