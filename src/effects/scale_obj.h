// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Standing animation: one scale tween when the scene starts (grow, shrink or pulse for ever).

#include "platform/engine.h"
#include "platform/script.h"
#include "platform/script_registry.h"

namespace dk {

enum class Looptypes { None = 0, PingPong = 1, Once = 2 };

template <> struct EnumNames<Looptypes> {
    static constexpr std::pair<const char*, int> values[] = {{"None", 0}, {"PingPong", 1}, {"Once", 2}};
};

/// The loop kind's name as the tweening facility reads it ("Once" names no loop kind).
const char* looptypeName(Looptypes t);

class ScaleObj : public Script {
public:
    float SpeedOfScling = 0;  ///< scale change a second
    float ScaleToPoint = 0;   ///< goal scale of x and y
    float DelayInScling = 0;  ///< seconds before the tween starts
    Looptypes MySelectedType = Looptypes::None;

    void start() override;
};

}  // namespace dk

DK_SCRIPT_NAME(dk::ScaleObj);
