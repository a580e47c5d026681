// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Playing without a pointer: a focus ring on one of the things a child may touch now, moved by
// keys, a gamepad or a switch's scanning, and a select that acts through the same pointer
// events a finger makes (a tap at a button's centre, a lift and a carry to the chosen place at
// a drag's speed, a gesture's step), so the game's rules see what they always see. Tap to place
// turns two taps into a lift and a carry the same way. Nothing here touches a frame's input
// until a focus key is pressed or an access setting is on.

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/access_mode.h"
#include "platform/focus_use.h"
#include "platform/input.h"
#include "platform/math.h"
#include "platform/object_id.h"

namespace dk {

class Camera;
class Engine;
class SceneObject;

/// The ring as the draw list shows it: output pixels, and the time for its pulse.
struct FocusRing {
    bool shown = false;
    Rect rect;
    bool lifted = false;  ///< something is held: the ring is on a place to put it
    double time = 0;
    bool still = false;  ///< reduced motion: no breathing
};

class FocusDriver {
public:
    explicit FocusDriver(Engine& engine) : m_engine(engine) {}

    void setSettings(const AccessSettings& s);
    const AccessSettings& settings() const { return m_settings; }

    /// Turns the frame's keys (and, in the access modes, its pointer) into focus moves and
    /// selects, and puts the synthesised pointer into `in`. Runs before the frame's pointer
    /// routing. Does nothing while dormant.
    void filter(InputState& in);
    /// A new scene: no focus, nothing held, nothing under way.
    void reset();

    /// The focused thing, or nullptr.
    SceneObject* focused() const;
    /// The lifted thing, or nullptr.
    SceneObject* lifted() const;
    /// Whether a synthesised press, carry or release is under way.
    bool busy() const { return !m_queue.empty(); }
    bool shown() const { return m_on; }
    /// Two switches were used: one moves, one selects (no scanning).
    bool twoSwitches() const { return m_twoSwitch; }
    /// The ring around the focused thing as `camera` shows it.
    FocusRing ring(const Camera& camera) const;

    /// What can be focused now, in order (the places to put the lifted thing while one is).
    std::vector<SceneObject*> candidates() const;
    FocusUse useOf(SceneObject& o) const;

    /// Frames a carry of `distance` output pixels takes (a child's unhurried drag).
    int carryFrames(float distance) const;

private:
    enum class Command { None, Next, Prev, Select, Back };
    struct PointerStep {
        Vec2 at;
        bool held;
    };
    Command commandOf(const InputState& in);
    void move(int by);
    void select();
    void tapAt(Vec2 p);
    void lift(SceneObject& o);
    void carryTo(Vec2 p);
    void putBack();
    void keepFocusValid();
    /// The child put the ring where it is (a move or a select).
    void chose();
    bool pointerAccess(InputState& in);
    std::vector<SceneObject*> places() const;
    /// What a hint hand points at, when it is in `list`.
    SceneObject* hintedAmong(const std::vector<SceneObject*>& list) const;

    Engine& m_engine;
    AccessSettings m_settings;
    bool m_on = false;
    bool m_twoSwitch = false;
    int m_selectSwitch = 0;  ///< the key the first switch press came from (0: none yet)
    ObjectId m_focused;
    ObjectId m_lifted;
    Vec2 m_liftPoint{};
    bool m_chosenOnce = false;             ///< the child has chosen something in this scene
    std::vector<ObjectId> m_seenAtChoice;  ///< what could be focused when the child last chose
    bool m_autoFocus = true;               ///< the ring was placed by the game, not moved by the child
    std::deque<PointerStep> m_queue;
    Vec2 m_last{};  ///< the synthesised pointer's last point
    bool m_lastHeld = false;
    bool m_realHeld = false;  ///< the real pointer was held last frame
    bool m_realSwallowed = false;
    Vec2 m_pressAt{};
    uint64_t m_scanFrames = 0;
};

}  // namespace dk
