// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The grown-ups' gate in front of every link out of the game: a product of two digits
// ("7 × 8 = ?") typed on a number pad as a two-digit answer. A child who cannot read numbers
// yet and taps about gets the answer right one time in a hundred at most (two digits, one
// right pair), and after every wrong answer the pad shakes and stays shut for ten seconds, so
// tapping on does not pay. The pause outlasts closing and reopening the gate. Every answer the
// gate can ask for comes up as often as any other (one time in 27), so a child who has learnt
// one answer by heart does no better with it than with any other.

#include <cstdint>
#include <functional>
#include <string>

namespace dk {

class GrownUpGate {
public:
    static constexpr int kDigits = 2;          ///< every answer has two digits (10..81)
    static constexpr int kErase = 10;          ///< the pad's key that takes back the last digit
    static constexpr double kPause = 10.0;     ///< seconds the pad is shut after a wrong answer
    static constexpr double kShakeTime = 0.6;  ///< seconds the panel shakes at a wrong answer
    static constexpr int kAnswers = 27;        ///< the two-digit products of two digits 2..9

    explicit GrownUpGate(uint64_t seed = 0x9a7e5eedULL);

    /// Shows the gate for `address`; `onPass` runs when the right answer is typed.
    void ask(const std::string& address, std::function<void(const std::string&)> onPass);
    bool visible() const { return m_visible; }
    int a() const { return m_a; }
    int b() const { return m_b; }
    int product() const { return m_a * m_b; }
    /// The digits typed so far (at most kDigits).
    const std::string& typed() const { return m_typed; }

    enum class Press { Ignored, Typed, Erased, Passed, Wrong };
    /// A tap on pad key `key` (0..9, or kErase) at real time `now` (seconds). The second digit
    /// answers: right lets the link through and closes the gate; wrong starts the pause and
    /// picks a new product. Keys do nothing while the pause runs or the gate is closed.
    Press press(int key, double now);
    /// Seconds left of the pause at `now` (0 when the pad takes keys).
    double pauseLeft(double now) const;
    /// The panel's sideways shake at `now`, in panel widths (0 when still).
    float shake(double now) const;
    void close() {
        m_visible = false;
        m_onPass = {};
        m_typed.clear();
    }
    /// "7 × 8 = ?", the question as shown.
    std::string question() const;

private:
    uint32_t next();
    void pick();
    uint64_t m_state;
    bool m_visible = false;
    int m_a = 0, m_b = 0;
    std::string m_typed;
    double m_wrongAt = -1e9;  ///< when the last wrong answer came
    std::string m_address;
    std::function<void(const std::string&)> m_onPass;
};

}  // namespace dk
