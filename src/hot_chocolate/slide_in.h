// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A tool that waits out of view and slides to its place when its step comes. The scene puts the
// object where it is used; it starts `From` away from there (world units) and goes back the
// same way when its step is done. Arrived, it switches on its object's script of class `Use`
// (its drag handle, gesture or button: "" none); leaving, it switches it off first.

#include <string>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class SlideIn : public Script {
public:
    Vec2 From{12, 0};   ///< where it waits, from its place
    float Time = 0.7f;  ///< seconds of the slide
    float Delay = 0;    ///< seconds before it sets off
    std::string Use;    ///< class of the script it switches on when it has arrived

    void awake() override;
    /// Slides to its place; there, its `Use` script is switched on.
    void bringIn();
    /// Slides back out of view.
    void sendOut();
    bool arrived() const { return m_arrived; }

    // Tween completion.
    void Arrived();

private:
    void useOn(bool on);
    Vec3 m_place{};
    bool m_arrived = false;
};

}  // namespace dk

DK_SCRIPT_NAME(dk::SlideIn);
