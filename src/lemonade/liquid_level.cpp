// SPDX-License-Identifier: GPL-3.0-or-later
#include "lemonade/liquid_level.h"

#include <algorithm>

#include "platform/scene_object.h"

namespace dk {
namespace {
// A zero scale would lose the surface's place; an empty container keeps a film.
constexpr float kEmpty = 0.001f;
}  // namespace

void LiquidLevel::show() {
    Vec3 s = object().localScale();
    object().setLocalScale({s.x, std::max(kEmpty, Level), s.z});
}

void LiquidLevel::Rise() { moveTo(Level + StepUp, StepTime); }

void LiquidLevel::FillTo(int32_t percent) { moveTo(static_cast<float>(percent) / 100.0f, FillTime); }

void LiquidLevel::moveTo(float level, float seconds) {
    Level = std::clamp(level, 0.0f, 1.0f);
    tween(TweenRequest::scale(object()).setY(std::max(kEmpty, Level)).setTime(seconds).setEase(Ease::EaseInOutSine));
}

}  // namespace dk
