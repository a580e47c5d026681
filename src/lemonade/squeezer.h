// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The squeezer on the pitcher's mouth. When it comes in (its start), its halves follow one after
// another; each is twisted round on it, and its TwistHandle tells this script. Every step drips
// juice in the fruit's colour, flattens the half a little and raises the pitcher's juice; juice
// trickles while the half turns and stops when the hand does. A half done hops away and the next
// comes in; when the last is done, OnSqueezed goes to the target.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class Squeezer : public Script {
public:
    std::vector<ObjRef> Halves;  ///< in the order they come, inactive where each is twisted
    ObjRef Arrows;               ///< shown round the half that can be turned
    ObjRef Drips;                ///< a variant group of emitters: a burst a step
    ObjRef Trickle;              ///< the same, a few drops a second while the half turns
    ObjRef Juice;                ///< the LiquidLevel that rises a step a step
    ObjRef Sparkles;             ///< an emitter moved to a half when it is done
    float Squash = 0.045f;       ///< how much a half flattens with each step of its turn
    ObjRef targetObject;         ///< whose scripts hear OnSqueezed; none = this object
    std::string OnSqueezed;

    void start() override;
    void update() override;
    void Twisted(int32_t steps);  ///< the half's TwistHandle turned a step
    TimedSequence Squeezed();     ///< the half's TwistHandle is done

    /// The half being squeezed now (null once all are done).
    SceneObject* current() const;

private:
    TimedSequence Bring(size_t index, float delay);
    std::vector<Vec3> m_places;
    size_t m_done = 0;
    float m_scale = 1;  ///< the half's own scale before it flattens
    float m_turn = 0;   ///< the half's rotation last frame
    bool m_trickling = false;
};

}  // namespace dk

DK_SCRIPT_NAME(dk::Squeezer);
