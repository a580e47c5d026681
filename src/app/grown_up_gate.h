#pragma once
// The grown-ups' gate in front of every link out of the game: a sum in digits ("3 + 4") and
// four number tiles. The right tile lets the link through; any other tap closes the gate, so
// a young child tapping about does not get out of the game.

#include <cstdint>
#include <functional>
#include <string>

namespace dk {

class GrownUpGate {
public:
    explicit GrownUpGate(uint64_t seed = 0x9a7e5eedULL);

    /// Shows the gate for `address`; `onPass` runs when the right tile is tapped.
    void ask(const std::string& address, std::function<void(const std::string&)> onPass);
    bool visible() const { return m_visible; }
    int a() const { return m_a; }
    int b() const { return m_b; }
    int tile(int i) const { return m_tiles[i]; }
    /// A tap on tile `index` (0..3), or -1 for a tap anywhere else; the gate closes either way.
    /// Returns true when it was the right answer.
    bool answer(int index);
    void close() { m_visible = false; m_onPass = {}; }
    const std::string& question() const { return m_question; }

private:
    uint32_t next();
    uint64_t m_state;
    bool m_visible = false;
    int m_a = 0, m_b = 0;
    int m_tiles[4] = {};
    std::string m_question;
    std::string m_address;
    std::function<void(const std::string&)> m_onPass;
};

}  // namespace dk
