// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Gives the fruit slicing an end: counts the sliced fruits (new objects tagged `slicedTag`),
// shows the count, and after `goal` cuts stops the throwing and the blade and shows `finish`
// (the object that runs the end panel and the star reward).

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class SliceCounter : public Script {
public:
    int32_t goal = 10;
    std::string slicedTag = "Sliced";
    UITextRef countText;
    std::vector<ObjRef> stopOnFinish;  ///< spawners and the blade, switched off at the end
    ObjRef finish;

    int32_t cuts() const { return m_cuts; }

    void start() override;
    void update() override;

private:
    std::set<uint64_t> m_seen;
    int32_t m_cuts = 0;
    std::optional<int32_t> m_shown;  // the number update last wrote on the count text
    bool m_done = false;
};

}  // namespace dk

DK_SCRIPT_NAME(dk::SliceCounter);
