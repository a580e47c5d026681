// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a parsed play script against an engine: the commands drive the input, the checks read
// the world, the trace feeds `expect log`. runPlayScript() wires one to a GameHost; tests wire
// one to an engine of their own.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/play/input_driver.h"
#include "app/play/play_script.h"
#include "platform/engine.h"

namespace dk {

class PlaySession : public TraceSink {
public:
    /// `file` names the script in messages; failures are printed to `out`.
    PlaySession(Engine& engine, std::string file, std::FILE* out);

    /// Loads the first scene ("" = the first of the build); "" on success, else the error.
    /// Default: the engine's own build list.
    std::function<std::string(const std::string& scene)> start;
    /// Writes the current frame as a PNG; default: fails, saying screenshots are unavailable.
    std::function<bool(const std::string& png, std::string* error)> shot;

    /// Called after every frame the play runs (null: nothing).
    void setAfterFrame(std::function<void()> afterFrame) { m_input.afterFrame = std::move(afterFrame); }

    /// Every trace event of the game must reach here (the log lines are checked).
    void event(std::string_view event, std::string_view details) override;

    /// 0 when every check holds, 1 at the first that does not (after printing it). Each line
    /// sees the game as a player does: a scene that has just loaded (the start scene too) runs
    /// its first frame before the next line, so after `wait S` everything due by S has happened.
    int run(const PlayScript& script);

private:
    /// "" when the command did what it says, else what was found instead.
    std::string runCommand(const PlayCommand& cmd);
    std::string check(const PlayCommand& cmd);
    bool resolvePoint(const PlayName& name, Vec2& point, std::string& why);
    /// "" when the focus ring is on the named object, else where it is.
    std::string focusOn(const PlayName& name);
    /// The command's key, pressed until the ring is on its target.
    std::string pressUntilFocus(const PlayCommand& cmd);
    void fail(int line, const std::string& source, const std::string& found);
    void settle();

    Engine& m_engine;
    std::string m_file;
    std::FILE* m_out;
    InputDriver m_input;
    std::vector<std::string> m_logs;
    size_t m_logsChecked = 0;          ///< lines before this were seen by an earlier `expect log`
    uint64_t m_loadedAt = UINT64_MAX;  ///< frame count when the latest scene loaded
};

}  // namespace dk
