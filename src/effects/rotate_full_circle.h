// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Standing animation: the object keeps turning about its own z axis, Speed turns a second.

#include "platform/engine.h"
#include "platform/script.h"
#include "platform/script_registry.h"

namespace dk {

enum class RotationDirection { ClockWise = 0, AntiClockwise = 1 };

template <> struct EnumNames<RotationDirection> {
    static constexpr std::pair<const char*, int> values[] = {{"ClockWise", 0}, {"AntiClockwise", 1}};
};

class RotateFullCircle : public Script {
public:
    bool IsRotate = false;
    float Speed = 0;  ///< turns a second
    RotationDirection MySeletedDirection = RotationDirection::ClockWise;

    void update() override;
};

}  // namespace dk

DK_SCRIPT_NAME(dk::RotateFullCircle);
