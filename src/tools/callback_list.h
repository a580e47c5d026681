// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A list of parameterless callbacks that callers subscribe to and unsubscribe from by token.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace dk {

class CallbackList {
public:
    using Token = uint32_t;

    /// Adds `fn`; the token removes it again.
    Token subscribe(std::function<void()> fn) {
        m_items.push_back({++m_next, std::move(fn)});
        return m_next;
    }
    void unsubscribe(Token token) {
        for (size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i].first == token) {
                m_items.erase(m_items.begin() + static_cast<long>(i));
                return;
            }
    }
    bool empty() const { return m_items.empty(); }
    size_t size() const { return m_items.size(); }

    /// Calls every subscriber in subscription order. Works on a copy, so a callback may
    /// subscribe or unsubscribe while the list is being called.
    void call() const {
        auto copy = m_items;
        for (auto& item : copy)
            if (item.second) item.second();
    }

private:
    std::vector<std::pair<Token, std::function<void()>>> m_items;
    Token m_next = 0;
};

}  // namespace dk
