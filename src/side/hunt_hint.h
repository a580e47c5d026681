// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The item hunt's hint: when the child has found nothing for `Delay` seconds and the hunt is
// not done, a hand shows on one of the things not found yet, the first of `Items` that has
// never been pressed. A find hides it and starts the wait again. An element counts as found
// once its image has been switched off (on_down hides what is pressed).

#include <vector>

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class HuntHint : public Script {
public:
    std::vector<ObjRef> Items;  ///< the things to find
    ObjRef Hand;                ///< shown beside the thing to find; its parent is this object
    ObjRef Done;                ///< active once the hunt is done: no hint from then on
    float Delay = 20;           ///< seconds without a find before the hand shows
    Vec2 Offset{0.55f, 0.6f};   ///< the hand from the thing's centre (it points down-left)

    void start() override;
    void update() override;

private:
    /// Notes the elements pressed since the last frame; true when there was one.
    bool noteFinds();
    void show(SceneObject* at);
    std::vector<bool> m_found;
    float m_waited = 0;
};

}  // namespace dk

DK_SCRIPT_NAME(dk::HuntHint);
