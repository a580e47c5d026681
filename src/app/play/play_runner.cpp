// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/play/play_runner.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "app/play/monkey.h"
#include "app/play/play_session.h"
#include "platform/safe_file.h"

namespace dk {

namespace {

// Runs a play script or the monkey against the host's game and prints the outcome to stdout. Both
// runs listen to the game's trace by placing a tee in the host's printer, which passes events on
// to the sink that was there before, and they put that sink back afterwards. The temporary folder
// helpers share this prefix: one builds names with it, the other refuses to delete a folder
// without it.
constexpr const char* kTempPrefix = "drink-kitchen-play-";
// Plays are a few hundred lines; anything much longer is not one.
constexpr size_t kMaxPlayBytes = 1 << 20;

/// Sends every event to both sinks: the runner's own and whatever the host had.
class TeeSink : public TraceSink {
public:
    // Borrows both sinks, which must outlive the tee. Either may be null, as when the host had no
    // extra sink.
    TeeSink(TraceSink* a, TraceSink* b) : m_a(a), m_b(b) {}
    void event(std::string_view event, std::string_view details) override {
        if (m_a) m_a->event(event, details);
        if (m_b) m_b->event(event, details);
    }

private:
    TraceSink* m_a;
    TraceSink* m_b;
};

}  // namespace

int runPlayScript(GameHost& host, const std::string& file, const PlayOptions& options) {
    // A folder, a device or a file of nothing but comments would otherwise pass: nothing in
    // it fails, because nothing in it runs.
    std::string text, why;
    ReadOutcome read = readWholeFile(file, text, &why, kMaxPlayBytes);
    // A play that cannot run is an error of the run (stderr, exit 2); a check that fails is
    // the play's own report (stdout, exit 1).
    if (read != ReadOutcome::Read) {
        std::fprintf(stderr, "play: %s:0: (the file): cannot be read: %s\n", file.c_str(),
                     read == ReadOutcome::Missing ? "no such file" : why.c_str());
        return 2;
    }
    PlayScript script;
    PlayParseError error;
    if (!parsePlayScript(text, script, error)) {
        std::fprintf(stderr, "play: %s:%d: %s: %s\n", file.c_str(), error.line, error.source.c_str(), error.message.c_str());
        return 2;
    }
    if (script.commands.empty()) {
        std::fprintf(stderr, "play: %s:0: (the file): holds no command to run\n", file.c_str());
        return 2;
    }

    if (options.trace) host.tracePrinter().print = true;
    PlaySession session(host.engine(), file, stdout);
    session.start = [&host](const std::string& scene) { return host.start(scene); };
    session.shot = [&host](const std::string& png, std::string* err) { return host.screenshot(png, err); };
    TraceSink* before = host.tracePrinter().also;
    TeeSink tee(&session, before);
    host.tracePrinter().also = &tee;
    int rc = session.run(script);
    host.tracePrinter().also = before;
    std::fflush(stdout);
    return rc;
}

int runMonkey(GameHost& host, uint64_t seed, int events) {
    // Comes before the monkey is built, because its constructor needs the build list and a loaded
    // scene.
    std::string error = host.start("");
    if (!error.empty()) {
        std::printf("monkey: cannot start the game: %s\n", error.c_str());
        return 1;
    }
    Monkey monkey(host.engine(), seed, stdout);
    // Restarts and scene jumps then load through the host, as the first start did, in place of the
    // monkey's default loader.
    monkey.load = [&host](const std::string& scene) { return host.start(scene); };
    TraceSink* before = host.tracePrinter().also;
    TeeSink tee(&monkey, before);
    host.tracePrinter().also = &tee;
    // Times the run alone, without the first scene load; a steady clock ignores changes to the
    // system time.
    auto t0 = std::chrono::steady_clock::now();
    int rc = monkey.run(events);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    host.tracePrinter().also = before;
    std::printf("monkey: seed %llu: %s\n", static_cast<unsigned long long>(seed), monkey.summary().c_str());
    // 500 events in 2 s print as 250 a second; a measured time of zero prints 0 instead of
    // dividing by it.
    std::printf("monkey: %.2f s, %.0f events a second, %.0f frames a second\n", seconds,
                seconds > 0 ? monkey.report().events / seconds : 0.0,
                seconds > 0 ? static_cast<double>(monkey.report().frames) / seconds : 0.0);
    std::fflush(stdout);
    return rc;
}

std::string makeTempDataDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + kTempPrefix + "XXXXXX";
    // mkdtemp writes the chosen name over the six X characters, so it needs a writable buffer
    // ending in a null.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return "";
    return buf.data();
}

void removeTempDataDir(const std::string& dir) {
    namespace fs = std::filesystem;
    // Tests the last path component, which must begin with the prefix. A path with a trailing
    // slash has an empty last component and is left alone.
    if (dir.empty() || fs::path(dir).filename().string().rfind(kTempPrefix, 0) != 0) return;
    std::error_code ec;
    // The error code overload reports a failed removal without throwing, and the result is
    // ignored: cleanup does not change the outcome of a run.
    fs::remove_all(dir, ec);
}

}  // namespace dk
