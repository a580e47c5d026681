// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/json_depth.h"

#include <vector>

namespace dk {

std::string tooDeepAt(const nlohmann::json& j, size_t maxLevels) {
    // Each level holds a container and where its walk has got to; the path is the stack's.
    struct Level {
        const nlohmann::json* container;
        nlohmann::json::const_iterator next;
        size_t index = 0;  ///< of the item `next` passed last (arrays)
    };
    if (!j.is_structured()) return "";
    std::vector<Level> stack{{&j, j.cbegin()}};
    while (!stack.empty()) {
        Level& l = stack.back();
        if (l.next == l.container->cend()) {
            stack.pop_back();
            continue;
        }
        const nlohmann::json& item = *l.next;
        std::string key = l.container->is_object() ? l.next.key() : std::string();
        ++l.next;
        size_t index = l.index++;
        if (!item.is_structured()) continue;
        if (stack.size() >= maxLevels) {
            std::string path = "$";
            for (Level& outer : stack) {
                bool innermost = &outer == &stack.back();
                if (outer.container->is_object()) {
                    auto at = outer.next;
                    path += "." + (innermost ? key : (--at).key());
                } else {
                    path += "[" + std::to_string(innermost ? index : outer.index - 1) + "]";
                }
            }
            return path;
        }
        stack.push_back({&item, item.cbegin()});
    }
    return "";
}

}  // namespace dk
