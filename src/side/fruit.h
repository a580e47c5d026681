// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A thrown fruit: an impulse along its own up direction when it starts, then physics. Touched
// by the blade, it gives way to its sliced form, turned so the cut lies along the direction
// from the fruit to the blade.

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class Fruit : public Script {
public:
    TemplateRef fruitSlicedTemplate;
    float startForce = 15;
    BodyRef rb;

    static constexpr float kSlicedLifetime = 3;

    /// The turn about z (degrees) that lays a sprite's vertical cut along `d`.
    static float cutRotation(Vec2 d);

    void start() override;
    void onContactBegin(const Contact& c) override;
};

}  // namespace dk

DK_SCRIPT_NAME(dk::Fruit);
