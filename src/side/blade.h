// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The slicing blade: while the pointer is held it follows it and leaves a trail; its cutting
// collider is on only while the pointer moves fast enough.

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class Blade : public Script {
public:
    TemplateRef bladeTrailTemplate;
    /// Compared with the distance moved times the frame time (not divided by it): at 60 frames
    /// a second, 0.001 means more than 0.06 world units a frame.
    float minCuttingVelocity = 0.001f;
    bool isCutting = false;
    Vec2 previousPosition{};
    ObjRef currentBladeTrail;
    BodyRef rb;
    Camera* cam = nullptr;
    CircleColliderRef circleCollider;

    static constexpr float kTrailLinger = 2;

    void start() override;
    void update() override;
    void StartCutting();
    void StopCutting();
    void UpdateCut();

private:
    Vec2 pointerWorld() const;
    void setCollider(bool on);
};

}  // namespace dk

DK_SCRIPT_NAME(dk::Blade);
