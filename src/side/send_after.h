// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Scene glue: `delay` seconds after its object appears, calls `handler` on `target`'s scripts
// (the item hunt uses it to bring in its next button once the trophy has been seen).

#include <string>

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class SendAfter : public Script {
public:
    ObjRef target;
    std::string handler;
    float delay = 1;

    void start() override { startSequence(Run()); }

private:
    TimedSequence Run();
};

}  // namespace dk

DK_SCRIPT_NAME(dk::SendAfter);
