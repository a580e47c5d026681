#include "app/grown_up_gate.h"

#include <algorithm>

namespace dk {

GrownUpGate::GrownUpGate(uint64_t seed) : m_state(seed ? seed : 1) {}

uint32_t GrownUpGate::next() {
    // xorshift64*: plenty for picking sums.
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    return static_cast<uint32_t>((m_state * 2685821657736338717ULL) >> 32);
}

void GrownUpGate::ask(const std::string& address, std::function<void(const std::string&)> onPass) {
    m_a = 2 + static_cast<int>(next() % 6);  // 2..7
    m_b = 2 + static_cast<int>(next() % 6);
    int sum = m_a + m_b;
    // Three other answers close to the sum, so guessing the biggest or smallest does not work.
    int tiles[4] = {sum, 0, 0, 0};
    int n = 1;
    while (n < 4) {
        int d = 1 + static_cast<int>(next() % 4);
        int v = (next() & 1) ? sum + d : sum - d;
        if (v < 1 || std::find(tiles, tiles + n, v) != tiles + n) continue;
        tiles[n++] = v;
    }
    for (int i = 3; i > 0; --i) std::swap(tiles[i], tiles[next() % static_cast<uint32_t>(i + 1)]);
    std::copy(tiles, tiles + 4, m_tiles);
    m_question = std::to_string(m_a) + " + " + std::to_string(m_b) + " = ?";
    m_address = address;
    m_onPass = std::move(onPass);
    m_visible = true;
}

bool GrownUpGate::answer(int index) {
    if (!m_visible) return false;
    bool right = index >= 0 && index < 4 && m_tiles[index] == m_a + m_b;
    auto onPass = std::move(m_onPass);
    std::string address = m_address;
    close();
    if (right && onPass) onPass(address);
    return right;
}

}  // namespace dk
