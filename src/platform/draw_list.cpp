#include "platform/draw_list.h"

namespace dk {

uint32_t StringTable::intern(std::string_view s) {
    std::string key(s);
    if (auto it = m_ids.find(key); it != m_ids.end()) return it->second;
    auto id = static_cast<uint32_t>(m_strings.size());
    m_strings.push_back(key);
    m_ids.emplace(std::move(key), id);
    return id;
}

}  // namespace dk
