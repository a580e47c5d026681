// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/grown_up_gate.h"

#include <array>
#include <cmath>

namespace dk {

namespace {

constexpr int kLowest = 2, kHighest = 9;  // the digits of a question

/// How many ordered pairs of digits make `product`.
constexpr int waysToMake(int product) {
    int ways = 0;
    for (int a = kLowest; a <= kHighest; ++a)
        if (product % a == 0 && product / a >= kLowest && product / a <= kHighest) ++ways;
    return ways;
}

/// Every two-digit product of two digits, each once.
constexpr std::array<int, GrownUpGate::kAnswers> answers() {
    std::array<int, GrownUpGate::kAnswers> out{};
    size_t n = 0;
    for (int p = 10; p <= kHighest * kHighest; ++p)
        if (waysToMake(p) > 0) out.at(n++) = p;
    return out;
}

constexpr std::array<int, GrownUpGate::kAnswers> kAnswerList = answers();
static_assert(kAnswerList.back() == 81, "kAnswers counts every two-digit product of two digits");

}  // namespace

GrownUpGate::GrownUpGate(uint64_t seed) : m_state(seed ? seed : 1) {}

uint32_t GrownUpGate::next() {
    // xorshift64*: plenty for picking products.
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    return static_cast<uint32_t>((m_state * 2685821657736338717ULL) >> 32);
}

void GrownUpGate::pick() {
    // The answer first, evenly among all the gate asks (two digits, so every answer takes both
    // keys), then one of the ways to make it: picking the digits first would make 12 (3 × 4,
    // 4 × 3, 2 × 6, 6 × 2) four times as likely as 49.
    int answer = kAnswerList[next() % kAnswerList.size()];
    int way = static_cast<int>(next() % static_cast<uint32_t>(waysToMake(answer)));
    for (int a = kLowest; a <= kHighest; ++a) {
        if (answer % a != 0 || answer / a < kLowest || answer / a > kHighest || way-- > 0) continue;
        m_a = a;
        m_b = answer / a;
        break;
    }
    m_typed.clear();
}

void GrownUpGate::ask(const std::string& address, std::function<void(const std::string&)> onPass) {
    pick();
    m_address = address;
    m_onPass = std::move(onPass);
    m_visible = true;
}

GrownUpGate::Press GrownUpGate::press(int key, double now) {
    if (!m_visible || pauseLeft(now) > 0 || key < 0 || key > kErase) return Press::Ignored;
    if (key == kErase) {
        if (m_typed.empty()) return Press::Ignored;
        m_typed.pop_back();
        return Press::Erased;
    }
    m_typed.push_back(static_cast<char>('0' + key));
    if (static_cast<int>(m_typed.size()) < kDigits) return Press::Typed;
    if (std::stoi(m_typed) != product()) {
        m_wrongAt = now;
        pick();
        return Press::Wrong;
    }
    auto onPass = std::move(m_onPass);
    std::string address = m_address;
    close();
    if (onPass) onPass(address);
    return Press::Passed;
}

double GrownUpGate::pauseLeft(double now) const {
    double left = m_wrongAt + kPause - now;
    // A clock that stepped back (or a new run's clock) does not hold the pad shut for long.
    return left > 0 && left <= kPause ? left : 0;
}

float GrownUpGate::shake(double now) const {
    double t = now - m_wrongAt;
    if (t < 0 || t >= kShakeTime) return 0;
    constexpr double kPi = 3.14159265358979323846;
    double fade = 1 - t / kShakeTime;
    return static_cast<float>(0.04 * fade * std::sin(2 * kPi * 6 * t));
}

std::string GrownUpGate::question() const {
    return std::to_string(m_a) + " \xC3\x97 " + std::to_string(m_b) + " = ?";  // U+00D7, the times sign
}

}  // namespace dk
