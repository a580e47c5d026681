// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Scooping: the object (a ladle, a spoon) follows the finger anywhere; its `tip` (a point in
// the object's own space: it turns and scales with it) passing through the `source`'s collider
// fills it (OnFill, arg: the scoop it now carries, from 1), and, full, passing through the
// `target`'s collider empties it there (OnPour, arg: the scoops emptied so far);
// `scoopsNeeded` of them send OnDone. The colliders are read as upright rectangles (a circle
// as the square around it) where the objects stand now; an object hidden takes nothing. Let
// go, the object springs home in `returnTime` seconds, still carrying what it holds.

#include <cstdint>
#include <string>

#include "gestures/gesture_handle.h"
#include "platform/gesture/scoop_track.h"

namespace dk {

class ScoopHandle : public GestureHandle {
public:
    ObjRef source;  ///< where the scoop fills (the pot)
    ObjRef target;  ///< where it empties (the cup)
    Vec2 tip{};
    int32_t scoopsNeeded = 1;
    float returnTime = 0.25f;
    std::string OnFill;  ///< arg: the scoop now carried, from 1
    std::string OnPour;  ///< arg: the scoops emptied so far
    std::string OnDone;

    ScoopHandle() { lift = true; }
    float progress() const override;
    bool full() const { return m_track.full(); }
    int32_t scoops() const { return m_track.emptied(); }
    /// Where the tip is now, in the world.
    Vec2 tipInWorld() const;

protected:
    bool setUp() override;
    void pressed(Vec2 finger) override;
    void dragged(Vec2 finger) override;
    void released() override;
    void stepped() override;

private:
    /// Tells the target what `e` was; false when that ended the gesture.
    bool reportEvent(ScoopTrack::Event e);
    ScoopTrack m_track;
    Vec3 m_home{};
    Vec2 m_grab{};
    Vec2 m_lastTip{};
    uint32_t m_return = 0;
};

/// The area a scoop reads from `o`'s first box collider (else its first circle): upright,
/// where the object stands, scaled with it. None (nothing enters it) without an active object
/// or a collider.
ScoopArea scoopAreaOf(SceneObject* o);

}  // namespace dk

DK_SCRIPT_NAME(dk::ScoopHandle);
