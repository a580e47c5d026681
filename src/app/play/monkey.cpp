// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/play/monkey.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/check.h"
#include "platform/ui.h"

namespace dk {

namespace {

// Plays at random to provoke failed engine checks. run() shares its events among the scenes of the
// build, restarts after a quit or a long silence, and calls step() for one tap, drag, back key or
// wait at a time. step() aims through pickTarget() and acts through the input driver, which
// advances the engine. The engine's reports arrive in event(), whose quit flag and activity mark
// decide the next restart.
bool takesPointer(SceneObject& o) {
    if (o.uiButton() && o.uiButton()->interactable) return true;
    for (auto& s : o.scripts())
        if (s->wantsPointer()) return true;
    return false;
}

// For an object with a UI rectangle only its image matters: none or an enabled one passes, a
// disabled one fails, and colliders are not looked at. Other objects need an enabled collider that
// is not an edge.
bool touchable(SceneObject& o) {
    if (o.uiRect()) return !o.uiImage() || o.uiImage()->enabled;
    for (auto& c : o.colliders())
        if (c.enabled && c.shape != ColliderShape::Edge) return true;
    return false;
}

bool onScreen(Vec2 p) { return p.x >= 0 && p.y >= 0 && p.x <= kCanvasWidth && p.y <= kCanvasHeight; }

std::string at(Vec2 p) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "(%.0f,%.0f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return buf;
}

}  // namespace

Monkey::Monkey(Engine& engine, uint64_t seed, std::FILE* out) : m_engine(engine), m_rng(seed), m_out(out), m_input(engine) {
    // The engine's generator gets a seed derived from the monkey's own but different from it, so
    // one number fixes both and they do not draw the same sequence.
    m_engine.random().reseed(seed ^ 0xA5A5A5A5DEADBEEFULL);
    load = [this](const std::string& scene) {
        std::string error;
        return m_engine.loadSceneNow(scene, &error) ? std::string() : error;
    };
}

void Monkey::event(std::string_view event, std::string_view details) {
    // Any event counts as a sign of life and restarts the idle count.
    m_lastActivity = m_engine.frameCount();
    if (event == "quit") m_quitSeen = true;
    else if (event == "scene") ++m_report.visits[std::string(details)];
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a copy on purpose, see the header
void Monkey::restartAt(std::string scene) {
    // Let go first, as a player whose game restarts would.
    if (m_input.held()) m_input.release();
    // The release above ran one frame in the old scene; this also clears the pointer position and
    // keys before the new one loads.
    m_input.reset();
    std::string error = load(scene);
    if (!error.empty()) reportCheckFailure(__FILE__, __LINE__, "monkey could not load " + scene + ": " + error);
    m_quitSeen = false;
    // Set after the load, so a quit reported while leaving the old scene is forgotten and the idle
    // count begins with the new one.
    m_lastActivity = m_engine.frameCount();
}

Vec2 Monkey::randomPoint() { return {m_rng.range(0, kCanvasWidth), m_rng.range(0, kCanvasHeight)}; }

bool Monkey::pickTarget(Vec2& point, std::string& label) {
    std::vector<SceneObject*> takers, others;
    for (SceneObject* o : m_engine.allObjects()) {
        if (!o->activeInWorld() || !touchable(*o)) continue;
        if (!onScreen(m_engine.screenPointOf(*o))) continue;
        (takesPointer(*o) ? takers : others).push_back(o);
    }
    // Mostly what answers a press; sometimes anything a finger could land on.
    std::vector<SceneObject*>& pool = (!takers.empty() && (others.empty() || m_rng.below(4) != 0)) ? takers : others;
    // With both lists filled, takers are used three times in four. If one is empty the other
    // serves, so this is reached only when nothing suitable is on screen.
    if (pool.empty()) return false;
    SceneObject* o = pool[static_cast<size_t>(m_rng.below(static_cast<int>(pool.size())))];
    Vec2 jitter{m_rng.range(-8, 8), m_rng.range(-8, 8)};
    point = m_engine.screenPointOf(*o) + jitter;
    label = o->name();
    return true;
}

void Monkey::step() {
    Vec2 a, b;
    std::string la, lb;
    // The roll splits 100 ways: 0-47 tap, 48-71 drag, 72-74 back key, 75-99 wait. Within those,
    // 0-39 aims the tap, 48-59 aims the drag's end at an object, and 97-99 makes the wait long.
    int roll = m_rng.below(100);
    if (roll < 48) {  // a tap: mostly on something, sometimes anywhere
        ++m_report.taps;
        if (roll < 40 && pickTarget(a, la)) m_last = "tap " + la + " " + at(a);
        else {
            a = randomPoint();
            m_last = "tap " + at(a);
        }
        m_input.tap(a);
    } else if (roll < 72) {  // a drag to another object or to anywhere
        ++m_report.drags;
        if (!pickTarget(a, la)) {
            a = randomPoint();
            la = "";
        }
        int steps = frameSpan(2, 20);
        m_input.press(a);
        // The end is chosen after the press because that frame may have moved, hidden or created
        // objects.
        bool toObject = roll < 60 && pickTarget(b, lb);
        if (!toObject) b = randomPoint();
        m_last = "drag " + la + " " + at(a) + " to " + (toObject ? lb + " " : "") + at(b) + " over " + std::to_string(steps) + " frames";
        m_input.moveTo(b, steps);
        if (m_rng.below(4) == 0) m_input.frames(frameSpan(1, 30));  // hold still a moment
        m_input.release();
    } else if (roll < 75) {
        ++m_report.backs;
        m_last = "key back";
        m_input.key(keys::Back);
    } else {
        ++m_report.waits;
        int n = roll < 97 ? frameSpan(1, 15) : frameSpan(30, 240);
        m_last = "wait " + std::to_string(n) + " frames";
        m_input.frames(n);
    }
}

int Monkey::run(int events) {
    int checksBefore = checkFailures();
    // A copy: loading a scene may read the build list again.
    const std::vector<std::string> build = m_engine.buildList();
    std::string menu = build.empty() ? m_engine.activeSceneName() : build.front();
    // Each scene of the build gets turns of its own, entered directly, besides those the game
    // reaches by itself.
    int turns = build.empty() ? 1 : static_cast<int>(build.size()) * 2;
    // Five scenes and 1000 events give 10 turns of 100 events. The minimum of 1 keeps the
    // remainder below from dividing by zero when there are fewer events than turns.
    int turnLength = std::max(1, events / turns);
    m_lastActivity = m_engine.frameCount();
    if (!m_engine.activeSceneName().empty()) ++m_report.visits[m_engine.activeSceneName()];
    uint64_t startFrame = m_engine.frameCount();
    for (int e = 0; e < events; ++e) {
        // With turns of 100, event 100 enters build[1] and event 200 build[2], wrapping round to
        // build[0] after the last. The first turn stays in the scene already running. A turn that
        // falls due goes ahead of a pending quit, which restartAt() then clears.
        if (e > 0 && e % turnLength == 0 && !build.empty()) {
            ++m_report.jumps;
            restartAt(build[static_cast<size_t>((e / turnLength) % static_cast<int>(build.size()))]);
        } else if (m_quitSeen) {
            ++m_report.quits;
            restartAt(menu);
        } else if (m_engine.frameCount() - m_lastActivity > static_cast<uint64_t>(kIdleFrames)) {
            ++m_report.idles;
            restartAt(menu);
        }
        // Counted after any restart, so the line printed below blames only this event's own
        // action; a failed load still enters the run's total.
        int before = checkFailures();
        std::string scene = m_engine.activeSceneName();
        uint64_t frame = m_engine.frameCount();
        step();
        ++m_report.events;
        if (checkFailures() != before) {
            std::fprintf(m_out, "monkey: event %d (frame %llu, scene %s): %s: %d failed engine check(s)\n", e,
                         static_cast<unsigned long long>(frame), scene.c_str(), m_last.c_str(), checkFailures() - before);
            std::fflush(m_out);
        }
    }
    if (m_input.held()) m_input.release();
    m_report.frames = m_engine.frameCount() - startFrame;
    // checkFailures() is a running count, so failures from before this run are subtracted.
    m_report.failedChecks = checkFailures() - checksBefore;
    return m_report.failedChecks == 0 ? 0 : 1;
}

// The frame and failure totals are filled in at the end of run(), so call this afterwards.
std::string Monkey::summary() const {
    const MonkeyReport& r = m_report;
    std::string s = std::to_string(r.events) + " events (" + std::to_string(r.taps) + " taps, " + std::to_string(r.drags) + " drags, " +
                    std::to_string(r.backs) + " back keys, " + std::to_string(r.waits) + " waits), " + std::to_string(r.frames) +
                    " frames, restarts: " + std::to_string(r.quits) + " after a quit, " + std::to_string(r.idles) + " after an idle, " +
                    std::to_string(r.jumps) + " scene turns; scenes visited:";
    for (auto& [scene, n] : r.visits) s += " " + scene + " x" + std::to_string(n);
    s += "; " + std::to_string(r.failedChecks) + " failed engine checks";
    return s;
}

}  // namespace dk
