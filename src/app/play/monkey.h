// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The monkey: random taps, drags, back-key presses and waits for a long time, through the same
// input path as a player, to find crashes and failed engine checks. The same seed gives the
// same run.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "app/play/input_driver.h"
#include "platform/engine.h"
#include "platform/random.h"

namespace dk {

struct MonkeyReport {
    int events = 0;
    int taps = 0, drags = 0, backs = 0, waits = 0;
    uint64_t frames = 0;
    int quits = 0;                      ///< restarts at the main menu after the game quit
    int idles = 0;                      ///< restarts after a long stretch with nothing happening
    int jumps = 0;                      ///< scenes of the build entered directly, so every one gets its turn
    std::map<std::string, int> visits;  ///< scene -> times it was entered
    int failedChecks = 0;
};

class Monkey : public TraceSink {
public:
    /// The engine must have its build list and a scene loaded. Reseeds the engine's random.
    Monkey(Engine& engine, uint64_t seed, std::FILE* out);

    /// Loads a scene of the build ("" on success); default: the engine's loadSceneNow.
    std::function<std::string(const std::string& scene)> load;

    /// Every trace event of the game must reach here (quits and scene loads are watched).
    void event(std::string_view event, std::string_view details) override;

    /// Runs `events` random events; 0 when no engine check failed, else 1.
    int run(int events);
    const MonkeyReport& report() const { return m_report; }
    /// One line: events, frames, restarts and scenes visited.
    std::string summary() const;

    /// Game time without any traced event after which the monkey starts again at the menu.
    static constexpr int kIdleFrames = 20 * Engine::kFrameRate;

private:
    void step();
    void restartAt(std::string scene);  // by value: the build list may be reloaded
    bool pickTarget(Vec2& point, std::string& label);
    Vec2 randomPoint();
    int frameSpan(int lo, int hi) { return lo + m_rng.below(hi - lo + 1); }

    Engine& m_engine;
    Random m_rng;
    std::FILE* m_out;
    InputDriver m_input;
    MonkeyReport m_report;
    std::string m_last;  ///< the event being run, for failure messages
    bool m_quitSeen = false;
    uint64_t m_lastActivity = 0;  ///< frame of the latest traced event
};

}  // namespace dk
