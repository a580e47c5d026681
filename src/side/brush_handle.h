// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scrubbing brush's handle: the brush follows the finger while it is held and slides back
// to its place when let go. While the brush scrubs (its sprite animation runs) its audio source
// plays the scrub loop and its particles blow soap bubbles. Once `letGoWhenActive` is shown (the activity is over) the handle
// lets the brush go, so the end's tween takes it away for good.

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class BrushHandle : public Script {
public:
    ObjRef letGoWhenActive;
    float returnTime = 0.3f;  ///< seconds of the slide home

    void start() override;
    void update() override;
    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;
    bool wantsPointer() const override { return enabled() && !finished(); }
    /// Without a pointer the brush is lifted, carried onto a spot and held there scrubbing long
    /// enough to clear it (a spot takes about 2.1 s), then let go.
    FocusUse focusUse() const override { return FocusUse::Lift; }
    float focusDwellSeconds() const override { return 2.5f; }

    bool held() const { return m_held; }

private:
    bool finished() const;
    Vec2 pointerWorld() const;
    Vec3 m_home{};
    Vec2 m_offset{};
    bool m_held = false;
    bool m_scrubbing = false;
    uint32_t m_returnTween = 0;
};

}  // namespace dk

DK_SCRIPT_NAME(dk::BrushHandle);
