// SPDX-License-Identifier: GPL-3.0-or-later
#include "play_run.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/front_config.h"
#include "app/grown_up_gate.h"
#include "app/house_ads.h"
#include "app/link_opener.h"
#include "app/play/play_runner.h"
#include "app/play/play_script.h"
#include "app/play/play_session.h"
#include "shelf/drink_recipe.h"
#include "shell/game_manager.h"
#include "shell/loading_animation_operations.h"
#include "shell/on_den.h"
#include "shell/sound_manager.h"

namespace dk::motion_test {

namespace {

/// Keeps every event with its frame, and passes it on to the play (its `expect log`).
class TraceRecorder : public TraceSink {
public:
    // Only references are kept, so the engine, the next sink and the list must outlive the
    // recorder.
    TraceRecorder(const Engine& engine, TraceSink& next, std::vector<std::string>& lines)
        : m_engine(engine), m_next(next), m_lines(lines) {}
    void event(std::string_view event, std::string_view details) override {
        m_next.event(event, details);
        // The frame number is part of the text, so comparing two traces as strings also compares
        // timing: event "sound" with details "pop" at frame 42 becomes "42 sound pop".
        m_lines.push_back(std::to_string(m_engine.frameCount()) + " " + std::string(event) + " " + std::string(details));
    }

private:
    const Engine& m_engine;
    TraceSink& m_next;
    std::vector<std::string>& m_lines;
};

// A file that can't be opened gives an empty string, with no error of its own.
std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

std::string assetsFolder() { return DK_SOURCE_DIR "/assets"; }

PlayResult runPlay(const PlayRun& play, bool reducedMotion, const std::function<void(Engine&)>& eachFrame) {
    PlayResult result;
    // Each play starts as a new run of the program would.
    GameManager::resetForTests();
    SoundManager::resetForTests();
    OnDen::resetForTests();
    LoadingAnimationOperations::resetForTests();
    std::string dataDir = makeTempDataDir();
    if (dataDir.empty()) {
        // The exit code stays at its initial -1, so a caller checking for 0 sees the failure.
        result.failure = "no temporary data folder";
        return result;
    }
    {
        HostOptions o;
        o.assetsDir = assetsFolder();
        o.soundsDir = GameHost::findSounds("/proc/self/exe", o.assetsDir);
        o.dataDir = dataDir;
        // The services a headless run of the program has.
        FrontConfig config;
        // The host is given the addresses of these services, so they are declared before it;
        // destruction runs in reverse and ends the host first.
        HouseAds ads(HouseAds::Mode::Record, 0);
        GrownUpGate gate(7);
        SafeLinkOpener links(config, SafeLinkOpener::Mode::Headless, &gate);
        GameHost host(o, &ads, &links, [] {});
        Engine& engine = host.engine();
        // Reduced motion and the shelf's list are both set before the session runs, so the play's
        // first scene already finds them.
        engine.setReducedMotion(reducedMotion);
        if (!play.shelf.empty()) host.settings().setList(kShelfKey, play.shelf);

        // A named file wins; `text` is used only when `file` is empty.
        std::string text = play.file.empty() ? play.text : readText(DK_SOURCE_DIR "/tests/plays/" + play.file);
        PlayScript script;
        PlayParseError error;
        if (!parsePlayScript(text, script, error)) {
            result.failure = "line " + std::to_string(error.line) + ": " + error.message;
        } else {
            // The session's output goes to an unnamed temporary file, which is read back below as
            // the failure text.
            std::FILE* out = std::tmpfile();
            PlaySession session(engine, play.name, out);
            session.start = [&host](const std::string& scene) { return host.start(scene); };
            session.shot = [](const std::string&, std::string*) { return true; };  // the pictures are looked at here
            // Without a watcher no hook is set, so runs that only compare traces draw nothing for
            // one.
            if (eachFrame) session.setAfterFrame([&] { eachFrame(engine); });
            // The recorder stands between the host's trace and the session: events reach the
            // session through it, which the play's `expect log` needs.
            TraceRecorder recorder(engine, session, result.trace);
            host.tracePrinter().print = false;
            host.tracePrinter().also = &recorder;
            result.exitCode = session.run(script);
            // The recorder ends with this block while the host lives on, so the host must not keep
            // pointing at it.
            host.tracePrinter().also = nullptr;
            if (out) {
                // Writing left the position at the end, so reading must start over. A line longer
                // than the buffer arrives in pieces and is joined by the appending.
                std::rewind(out);
                char buf[512];
                while (std::fgets(buf, sizeof buf, out)) result.failure += buf;
                std::fclose(out);
            }
        }
    }
    // Done after the block above has closed, so the host is gone before its data folder is
    // removed.
    removeTempDataDir(dataDir);
    return result;
}

}  // namespace dk::motion_test
