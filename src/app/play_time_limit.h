// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The play-time limit a grown-up sets in the corner: after so many minutes of play the kitchen
// closes (a calm screen, the game paused) until a grown-up passes the gate. Only time the game
// runs counts: minimised, hidden, behind a card or the gate, nothing is used up.

namespace dk {

class PlayTimeLimit {
public:
    /// 0: no limit. A new limit counts from now.
    void setMinutes(int minutes) {
        m_limit = minutes > 0 ? minutes * 60.0 : 0;
        m_played = 0;
    }
    int minutes() const { return static_cast<int>(m_limit / 60); }
    /// `seconds` of play went by.
    void played(double seconds) {
        if (m_limit > 0 && !closed()) m_played += seconds;
    }
    bool closed() const { return m_limit > 0 && m_played >= m_limit; }
    /// A grown-up passed the gate: the full time again.
    void reopen() { m_played = 0; }
    double secondsPlayed() const { return m_played; }

private:
    double m_limit = 0;
    double m_played = 0;
};

}  // namespace dk
