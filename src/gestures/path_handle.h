// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drawing along a path: the object (a cream nozzle) follows the finger along `points` (world),
// never more than `maxStep` along the path a frame, so a finger cannot skip a bend or a loop;
// held ahead on a straight piece it pulls the object on. Copies of `dropTemplate` appear along
// the path as the object first passes them, evenly spaced about `dropSpacing` apart from its
// start to its end (all made hidden when the handle starts, so drawing makes no objects);
// shown, they go under `dropParent` (none: the scene), so they travel with a glass. OnProgress
// (arg: percent of the path) as the farthest point grows, OnDone at the end.

#include <cstdint>
#include <string>
#include <vector>

#include "gestures/gesture_handle.h"
#include "platform/gesture/path_track.h"

namespace dk {

class PathHandle : public GestureHandle {
public:
    std::vector<Vec2> points;
    float maxStep = 0.3f;
    TemplateRef dropTemplate;
    float dropSpacing = 0.3f;
    ObjRef dropParent;
    Vec2 offset{};           ///< where the object sits from its point of the path (a nozzle above its cream)
    std::string OnProgress;  ///< arg: percent of the path done, 0..100
    std::string OnDone;

    /// One step without a finger is this part of the path.
    static constexpr float kSwitchStep = 0.1f;

    PathHandle() { lift = true; }
    float progress() const override { return m_track.progress(); }
    /// Distance along the path of the object, and the drops shown so far.
    float position() const { return m_track.position(); }
    size_t dropsShown() const { return m_shown; }

protected:
    bool setUp() override;
    void pressed(Vec2 finger) override;
    void dragged(Vec2 finger) override;
    void released() override;
    void stepped() override;

private:
    void makeDrops();
    /// Puts the object at its place, shows the drops it passed and sends its progress.
    void moved();
    PathTrack m_track;
    std::vector<ObjRef> m_drops;
    size_t m_shown = 0;
    int32_t m_percent = 0;
    Vec2 m_grab{};
};

}  // namespace dk

DK_SCRIPT_NAME(dk::PathHandle);
