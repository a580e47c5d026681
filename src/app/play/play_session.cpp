// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/play/play_session.h"

#include <cmath>
#include <cstdio>

#include "app/game_host.h"
#include "app/play/name_resolver.h"
#include "platform/check.h"
#include "shell/scene_button.h"

namespace dk {

namespace {

// Plays a parsed script against the engine: names become screen points when their line runs, input
// goes in frame by frame, and checks compare the game's state with what the play expects. In
// run(), runCommand() and check(), an empty string means success and other text says what was
// found instead; run() prints the first such text and stops. Trace events reach event() while
// frames run, filling the log list that expect log reads and marking the scene loads that settle()
// waits on. The session must therefore be attached as a trace sink before run().
std::string fmt(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

const char* onOff(bool on) { return on ? "on" : "off"; }

}  // namespace

PlaySession::PlaySession(Engine& engine, std::string file, std::FILE* out)
    : m_engine(engine), m_file(std::move(file)), m_out(out), m_input(engine) {
    // These defaults serve a session used without a host; runPlayScript() replaces both callbacks
    // before run().
    start = [this](const std::string& scene) -> std::string {
        std::string error;
        if (m_engine.buildList().empty() && !m_engine.loadBuildList(&error)) return error;
        return loadStartScene(m_engine, scene);
    };
    // Reports failure, so a shot line ends the play instead of passing with no picture written.
    shot = [](const std::string&, std::string* error) {
        if (error) *error = kNoScreenshots;
        return false;
    };
}

void PlaySession::event(std::string_view event, std::string_view details) {
    // Stores its own copy, because the view need not outlive this call.
    if (event == "log") m_logs.emplace_back(details);
    else if (event == "scene") m_loadedAt = m_engine.frameCount();
}

// While the frame count still equals m_loadedAt, no frame has run since the last load; otherwise
// this does nothing. The cap of ten keeps a scene that loads another on each frame from holding
// the play forever. These frames come on top of the command's own: `wait 1` right after the start
// runs 61 frames, not 60.
void PlaySession::settle() {
    // A player first sees a scene after its first frame (its start steps) has run; a scene
    // whose first frame loads yet another one is given a few more, as the player would.
    for (int i = 0; i < 10 && m_engine.frameCount() == m_loadedAt; ++i) m_input.frames(1);
}

void PlaySession::fail(int line, const std::string& source, const std::string& found) {
    std::fprintf(m_out, "play: %s:%d: %s: %s\n", m_file.c_str(), line, printableLine(source).c_str(), found.c_str());
    std::fflush(m_out);
}

int PlaySession::run(const PlayScript& script) {
    std::string error = start(script.startScene);
    if (!error.empty()) {
        int line = script.startLine > 0 ? script.startLine : 1;
        std::string source = script.startLine > 0 ? "start " + script.startScene : "(the first scene of the build)";
        fail(line, source, error);
        return 1;
    }
    // Marks the start scene as just loaded even if no scene event reached event(), so settle()
    // runs its first frame before the first command.
    m_loadedAt = m_engine.frameCount();
    // A failed engine check (a scene that did not load, a tween on a missing object) is a
    // fault of the game even when every expectation still holds.
    int checksBefore = checkFailures();
    for (const PlayCommand& cmd : script.commands) {
        settle();
        std::string found = runCommand(cmd);
        // The command's own finding takes precedence. Failures during settle() count against the
        // command that follows it, while those from before the loop are left out by checksBefore.
        if (found.empty() && checkFailures() > checksBefore)
            found = std::to_string(checkFailures() - checksBefore) + " failed engine check(s) while it ran (see stderr)";
        if (!found.empty()) {
            fail(cmd.line, cmd.source, found);
            return 1;
        }
    }
    return 0;
}

bool PlaySession::resolvePoint(const PlayName& name, Vec2& point, std::string& why) {
    Resolved r = resolveName(m_engine, name);
    if (!r.object) {
        why = r.why;
        return false;
    }
    point = m_engine.screenPointOf(*r.object);
    if (name.hasOffset) {
        // The offset is in world units but the point is in screen units, so it goes to world space
        // and back through the current camera. With `Knob+0.5,-0.25`, a point at world (2, 1)
        // becomes (2.5, 0.75) before it returns to the screen.
        const Camera& camera = m_engine.camera();
        const Vec3 world = camera.screenToWorld({point.x, point.y, 0});
        point = camera.worldToScreen({world.x + static_cast<float>(name.dx), world.y + static_cast<float>(name.dy)});
    }
    return true;
}

std::string PlaySession::runCommand(const PlayCommand& cmd) {
    std::string why;
    Vec2 p;
    switch (cmd.op) {
        case PlayOp::Wait:
            // Rounds to the nearest frame: 0.5 s gives 30 frames, while 0.008 s (0.48 of a frame)
            // gives none.
            m_input.frames(playFramesFor(cmd.seconds));
            return "";
        case PlayOp::Frames:
            m_input.frames(cmd.frames);
            return "";
        case PlayOp::Tap:
            if (!resolvePoint(cmd.name, p, why)) return why;
            m_input.tap(p);
            return "";
        case PlayOp::Press:
            if (!resolvePoint(cmd.name, p, why)) return why;
            // Nothing here lifts the pointer; that is left to a later release line.
            m_input.press(p);
            return "";
        case PlayOp::MoveTo:
            if (!resolvePoint(cmd.name, p, why)) return why;
            m_input.moveTo(p, playFramesFor(cmd.seconds));
            return "";
        case PlayOp::Release:
            m_input.release();
            return "";
        case PlayOp::Drag:
            if (!resolvePoint(cmd.name, p, why)) return why;
            m_input.press(p);
            // The target is looked up after the press: the press may have changed the scene.
            if (!resolvePoint(cmd.to, p, why)) {
                // Ends the press before failing, so the pointer is not left down.
                m_input.release();
                return why;
            }
            m_input.moveTo(p, playFramesFor(cmd.seconds));
            m_input.release();
            return "";
        case PlayOp::Key:
            m_input.key(cmd.key);
            return "";
        case PlayOp::Shot: {
            std::string error;
            if (!shot(cmd.text, &error)) return "no screenshot written: " + (error.empty() ? std::string("unknown error") : error);
            return "";
        }
        case PlayOp::UntilScene:
        case PlayOp::UntilActive: {
            int limit = playFramesFor(cmd.seconds);
            // The same check as the matching expect line, with only the op swapped, so both agree
            // on what holds.
            PlayCommand probe = cmd;
            probe.op = cmd.op == PlayOp::UntilScene ? PlayOp::ExpectScene : PlayOp::ExpectActive;
            // Checks before running a frame: a condition that already holds costs no frames, and a
            // limit of 0 still gets one check. The default 30 s allows 1800 frames and 1801
            // checks.
            for (int f = 0;; ++f) {
                std::string found = check(probe);
                if (found.empty()) return "";
                if (f >= limit) return "after " + fmt(cmd.seconds, 2) + " s: " + found;
                m_input.frames(1);
            }
        }
        default:
            return check(cmd);
    }
}

// Runs no frames, so until can call it repeatedly. The checks that need no object, or can pass
// without one, come before the point where an unresolved name fails.
std::string PlaySession::check(const PlayCommand& cmd) {
    if (cmd.op == PlayOp::ExpectScene) {
        const std::string& now = m_engine.activeSceneName();
        return now == cmd.text ? "" : "the scene is " + (now.empty() ? std::string("(none)") : now);
    }
    if (cmd.op == PlayOp::ExpectStored) {
        // What the game holds, and what the next run will find: a save that failed (a full
        // disk) must not pass for one that worked.
        const SettingsStore& settings = m_engine.settings();
        auto v = settings.get(cmd.text);
        if (!v) return "nothing is stored under " + cmd.text;
        if (*v != cmd.value) return "stored " + cmd.text + " is " + std::to_string(*v);
        auto kept = settings.saved(cmd.text);
        // Compares optionals, so a key absent from the saved settings differs from the value in
        // the game.
        if (kept == v) return "";
        return "stored " + cmd.text + " is " + std::to_string(*v) + " in the game, but the saved settings hold " +
               (kept ? std::to_string(*kept) : "nothing under it") + (settings.saveFailing() ? " (the save failed)" : "");
    }
    if (cmd.op == PlayOp::ExpectSaveFailed) return m_engine.settings().saveFailing() ? "" : "the latest change of the settings was saved";
    if (cmd.op == PlayOp::ExpectLog) {
        // Matches whole messages, in order, and a match uses up everything before it. After logs
        // A, B, C, `expect log B` passes and a following `expect log A` fails, as only C is left.
        for (size_t i = m_logsChecked; i < m_logs.size(); ++i) {
            if (m_logs[i] == cmd.text) {
                m_logsChecked = i + 1;
                return "";
            }
        }
        if (m_logsChecked >= m_logs.size()) return "nothing was logged since the previous expect log";
        std::string seen;
        for (size_t i = m_logsChecked; i < m_logs.size(); ++i) seen += (seen.empty() ? "\"" : ", \"") + m_logs[i] + "\"";
        return "logged since the previous expect log: " + seen;
    }

    if (cmd.op == PlayOp::ExpectHidden) {
        // Several objects may share the name: one active object fails the check, and at least one
        // must exist. Reading steps[0] relies on parseHidden() accepting only a single plain name.
        bool held = false;
        for (SceneObject* o : m_engine.allObjects()) {
            if (o->name() != cmd.name.steps[0].text) continue;
            if (o->activeInWorld()) return cmd.name.written + " is shown";
            held = true;
        }
        return held ? "" : "the scene has no object " + cmd.name.written;
    }
    if (cmd.op == PlayOp::ExpectAbsent) {
        SceneObject* o = findInScene(m_engine, cmd.name);
        if (!o) return "";
        // An inactive object still counts as present; the message tells which state it was in.
        return cmd.name.written + " is in the scene (" + (o->activeInWorld() ? "active" : "inactive") + ")";
    }
    Resolved r = resolveName(m_engine, cmd.name);
    if (cmd.op == PlayOp::ExpectInactive) {
        if (r.object && r.object->activeInWorld()) return cmd.name.written + " is active";
        // Switched off, not missing: a misspelt name must not pass.
        if (!findInScene(m_engine, cmd.name))
            return "the scene has no object " + cmd.name.written + " (expect absent checks one that is not made yet)";
        return "";
    }
    // The remaining checks read the object, so an unresolved name fails here.
    if (!r.object) return r.why;
    SceneObject& o = *r.object;
    switch (cmd.op) {
        case PlayOp::ExpectActive:
            return o.activeInWorld() ? "" : cmd.name.written + " is inactive";
        case PlayOp::ExpectPosition: {
            Vec3 w = o.worldPosition();
            // Each axis has its own tolerance: for an expected 1.5, 1.508 passes and 1.52 fails. Z
            // counts only when the line gave it.
            bool ok = std::abs(w.x - cmd.x) <= 0.01 && std::abs(w.y - cmd.y) <= 0.01 && (!cmd.hasZ || std::abs(w.z - cmd.z) <= 0.01);
            if (ok) return "";
            return "the position is " + fmt(w.x, 3) + " " + fmt(w.y, 3) + (cmd.hasZ ? " " + fmt(w.z, 3) : std::string());
        }
        case PlayOp::ExpectAlpha: {
            float a;
            // The first of these found decides, so a sprite's alpha hides that of a UI image on
            // the same object.
            if (o.sprite()) a = o.sprite()->tint.a;
            else if (o.uiImage()) a = o.uiImage()->color.a;
            else if (o.uiText()) a = o.uiText()->color.a;  // a caption fades like a picture
            else return cmd.name.written + " has no sprite, UI image or UI text";
            return std::abs(a - cmd.x) <= 0.001 ? "" : "the alpha is " + fmt(a, 4);
        }
        case PlayOp::ExpectRenderer: {
            bool on;
            if (o.sprite()) on = o.sprite()->enabled;
            else if (o.uiImage()) on = o.uiImage()->enabled;
            else return cmd.name.written + " has no sprite and no UI image";
            return on == cmd.on ? "" : std::string("the renderer is ") + onOff(on);
        }
        case PlayOp::ExpectCollider: {
            if (o.colliders().empty()) return cmd.name.written + " has no collider";
            // Only the first collider is read; the state of further ones does not affect the
            // result.
            bool on = o.colliders().front().enabled;
            return on == cmd.on ? "" : std::string("the collider is ") + onOff(on);
        }
        case PlayOp::ExpectButton: {
            bool on;
            // When an object has both kinds, the scene button decides and the UI button is not
            // looked at.
            if (auto* b = o.script<SceneButton>()) on = b->enabled();
            else if (o.uiButton()) on = o.uiButton()->interactable;  // a UI button's switch
            else return cmd.name.written + " has no scene button and no UI button";
            return on == cmd.on ? "" : std::string("the button is ") + onOff(on);
        }
        default:
            // An op without a check fails the play rather than passing unnoticed.
            return "this command checks nothing";
    }
}

}  // namespace dk
