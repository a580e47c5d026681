// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Generation-checked handle to a scene object: a stale id resolves to null.

#include <cstdint>

namespace dk {

struct ObjectId {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    bool valid() const { return index != UINT32_MAX; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

}  // namespace dk
