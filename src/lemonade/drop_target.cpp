// SPDX-License-Identifier: GPL-3.0-or-later
#include "lemonade/drop_target.h"

#include "platform/scene_object.h"
#include "tools/drag.h"
#include "tools/drag_handle.h"
#include "tools/drag_scissor.h"
#include "tools/object_ops.h"

namespace dk {

// Looks the touching object up in Accepts, where the first match wins, and reports it to the
// target by its place in the list.
void DropTarget::onContactBegin(const Contact& c) {
    if (!enabled() || !draggable(c.other)) return;
    for (size_t i = 0; i < Accepts.size(); ++i) {
        if (Accepts[i].get() != &c.other) continue;
        // Dragging goes off before OnDrop is sent, so handlers may tween the object at once.
        ops::setScript<Drag>(&c.other, false);
        ops::setScript<DragScissor>(&c.other, false);
        SceneObject* target = targetObject.get() ? targetObject.get() : &object();
        if (!OnDrop.empty()) engine().sendToScripts(*target, OnDrop, HandlerArg(static_cast<int32_t>(i + 1)));
        return;
    }
}

}  // namespace dk
