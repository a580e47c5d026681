// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/play/play_script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "platform/engine.h"
#include "platform/input.h"

namespace dk {

namespace {

// Longest stretch a single command may run: a typo such as `wait 30000` should fail fast,
// not hang a test run.
constexpr double kMaxSeconds = 3600;

struct Token {
    std::string raw;   ///< as written, quotes included
    size_t end = 0;    ///< offset just past the token in the line
};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && isSpace(s[b])) ++b;
    while (e > b && isSpace(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

/// Cuts a comment: `#` outside quotes, at the start or after blank space (so `A/#2` stays).
std::string stripComment(std::string_view line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"') quoted = !quoted;
        else if (c == '#' && !quoted && (i == 0 || isSpace(line[i - 1]))) return std::string(line.substr(0, i));
    }
    return std::string(line);
}

/// Splits on blank space; a double-quoted stretch (blank space included) stays in its token.
bool tokenize(const std::string& line, std::vector<Token>& out, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSpace(line[i])) ++i;
        if (i >= line.size()) break;
        Token t;
        bool quoted = false;
        while (i < line.size() && (quoted || !isSpace(line[i]))) {
            if (line[i] == '"') quoted = !quoted;
            t.raw += line[i++];
        }
        if (quoted) {
            error = "a double quote is not closed";
            return false;
        }
        t.end = i;
        out.push_back(std::move(t));
    }
    return true;
}

/// A token that is one plain word or one quoted text, without its quotes.
bool unquote(const std::string& raw, std::string& out) {
    if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"') {
        out = raw.substr(1, raw.size() - 2);
        return out.find('"') == std::string::npos && !out.empty();
    }
    if (raw.find('"') != std::string::npos) return false;
    out = raw;
    return !out.empty();
}

bool parseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool parseInt(const std::string& s, long long lo, long long hi, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || end != s.c_str() + s.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool parseSeconds(const std::string& s, double& out, std::string& error) {
    if (!parseNumber(s, out) || out < 0 || out > kMaxSeconds) {
        error = "expected seconds (a number from 0 to " + std::to_string(static_cast<int>(kMaxSeconds)) + "), found '" + s + "'";
        return false;
    }
    return true;
}

bool parseName(const std::string& raw, PlayName& out, std::string& error) {
    out = PlayName{};
    out.written = raw;
    size_t i = 0;
    auto fail = [&](const std::string& why) {
        error = "bad name '" + raw + "': " + why;
        return false;
    };
    while (true) {
        PlayName::Step step;
        std::string text;
        if (i < raw.size() && raw[i] == '"') {
            size_t close = raw.find('"', i + 1);
            if (close == std::string::npos) return fail("a double quote is not closed");
            text = raw.substr(i + 1, close - i - 1);
            if (text.empty()) return fail("an empty quoted name");
            i = close + 1;
            step.kind = PlayName::Step::Name;
            step.text = text;
        } else {
            size_t slash = raw.find('/', i);
            text = raw.substr(i, slash == std::string::npos ? std::string::npos : slash - i);
            i = slash == std::string::npos ? raw.size() : slash;
            if (text.empty()) return fail("an empty part");
            if (text.find('"') != std::string::npos) return fail("a double quote inside a word");
            if (text[0] == '#') {
                long long n = 0;
                if (!parseInt(text.substr(1), 0, 1000000, n)) return fail("'" + text + "' is not a child index such as #0");
                if (out.steps.empty()) return fail("a child index needs a parent before it (A/#2)");
                step.kind = PlayName::Step::Index;
                step.index = static_cast<int>(n);
            } else if (text[0] == '@' || text[0] == '%') {
                step.kind = text[0] == '@' ? PlayName::Step::Handler : PlayName::Step::Class;
                step.text = text.substr(1);
                if (step.text.empty()) return fail(std::string("'") + text[0] + "' needs a name after it");
            } else {
                step.kind = PlayName::Step::Name;
                step.text = text;
            }
        }
        out.steps.push_back(std::move(step));
        if (i >= raw.size()) return true;
        if (raw[i] != '/') return fail("expected '/' after a quoted part");
        ++i;
        if (i >= raw.size()) return fail("nothing after the last '/'");
    }
}

bool parseOnOff(const std::string& s, bool& on, std::string& error) {
    if (s == "on") { on = true; return true; }
    if (s == "off") { on = false; return true; }
    error = "expected on or off, found '" + s + "'";
    return false;
}

bool parseKey(const std::string& s, int& code, std::string& error) {
    std::string k;
    for (char c : s) k += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (k == "back") code = keys::Back;
    else if (k == "up") code = keys::Up;
    else if (k == "down") code = keys::Down;
    else if (k == "left") code = keys::Left;
    else if (k == "right") code = keys::Right;
    else {
        long long n = 0;
        if (!parseInt(s, 0, 0x7fffffff, n)) {
            error = "expected back, up, down, left, right or a key code, found '" + s + "'";
            return false;
        }
        code = static_cast<int>(n);
    }
    return true;
}

/// Parses one command line (comment already cut); `error` says what is wrong.
bool parseCommand(const std::string& line, PlayCommand& cmd, bool& isStart, std::string& error) {
    std::vector<Token> t;
    if (!tokenize(line, t, error)) return false;
    isStart = false;
    const std::string& verb = t[0].raw;
    size_t n = t.size();
    auto want = [&](size_t lo, size_t hi, const char* form) {
        if (n < lo || n > hi) {
            error = std::string("expected '") + form + "'";
            return false;
        }
        return true;
    };
    auto name = [&](size_t i, PlayName& out) { return parseName(t[i].raw, out, error); };
    auto word = [&](size_t i, std::string& out, const char* what) {
        if (!unquote(t[i].raw, out)) {
            error = std::string("bad ") + what + " '" + t[i].raw + "'";
            return false;
        }
        return true;
    };

    if (verb == "start") {
        isStart = true;
        return want(2, 2, "start SCENE") && word(1, cmd.text, "scene name");
    }
    if (verb == "wait") {
        cmd.op = PlayOp::Wait;
        return want(2, 2, "wait SECONDS") && parseSeconds(t[1].raw, cmd.seconds, error);
    }
    if (verb == "frames") {
        cmd.op = PlayOp::Frames;
        if (!want(2, 2, "frames N")) return false;
        long long v = 0;
        if (!parseInt(t[1].raw, 0, static_cast<long long>(kMaxSeconds * Engine::kFrameRate), v)) {
            error = "expected a frame count, found '" + t[1].raw + "'";
            return false;
        }
        cmd.frames = static_cast<int>(v);
        return true;
    }
    if (verb == "tap" || verb == "press") {
        cmd.op = verb == "tap" ? PlayOp::Tap : PlayOp::Press;
        return want(2, 2, verb == "tap" ? "tap NAME" : "press NAME") && name(1, cmd.name);
    }
    if (verb == "moveto") {
        cmd.op = PlayOp::MoveTo;
        cmd.seconds = 0.3;
        if (!want(2, 3, "moveto NAME [SECONDS]") || !name(1, cmd.name)) return false;
        return n < 3 || parseSeconds(t[2].raw, cmd.seconds, error);
    }
    if (verb == "release") {
        cmd.op = PlayOp::Release;
        return want(1, 1, "release");
    }
    if (verb == "drag") {
        cmd.op = PlayOp::Drag;
        cmd.seconds = 0.5;
        if (!want(4, 5, "drag NAME to NAME [SECONDS]")) return false;
        if (t[2].raw != "to") {
            error = "expected 'drag NAME to NAME [SECONDS]'";
            return false;
        }
        if (!name(1, cmd.name) || !name(3, cmd.to)) return false;
        return n < 5 || parseSeconds(t[4].raw, cmd.seconds, error);
    }
    if (verb == "key") {
        cmd.op = PlayOp::Key;
        return want(2, 2, "key back|up|down|left|right|CODE") && parseKey(t[1].raw, cmd.key, error);
    }
    if (verb == "shot") {
        cmd.op = PlayOp::Shot;
        return want(2, 2, "shot FILE") && word(1, cmd.text, "file name");
    }
    if (verb == "expect" || verb == "until") {
        if (n < 2) {
            error = "expected '" + verb + " WHAT ...'";
            return false;
        }
        const std::string& what = t[1].raw;
        if (verb == "until") {
            cmd.seconds = 30;
            if (what != "scene" && what != "active") {
                error = "expected 'until scene NAME [within SECONDS]' or 'until active NAME [within SECONDS]'";
                return false;
            }
            cmd.op = what == "scene" ? PlayOp::UntilScene : PlayOp::UntilActive;
            std::string form = "until " + what + " NAME [within SECONDS]";
            if (!want(3, 5, form.c_str()) || n == 4 || (n == 5 && t[3].raw != "within")) {
                error = "expected '" + form + "'";
                return false;
            }
            bool ok = what == "scene" ? word(2, cmd.text, "scene name") : name(2, cmd.name);
            return ok && (n < 5 || parseSeconds(t[4].raw, cmd.seconds, error));
        }
        if (what == "scene") {
            cmd.op = PlayOp::ExpectScene;
            return want(3, 3, "expect scene NAME") && word(2, cmd.text, "scene name");
        }
        if (what == "active" || what == "inactive") {
            cmd.op = what == "active" ? PlayOp::ExpectActive : PlayOp::ExpectInactive;
            return want(3, 3, what == "active" ? "expect active NAME" : "expect inactive NAME") && name(2, cmd.name);
        }
        if (what == "hidden") {
            // A plain name: the scene must hold the object, so a misspelt name fails.
            cmd.op = PlayOp::ExpectHidden;
            if (!want(3, 3, "expect hidden NAME") || !name(2, cmd.name)) return false;
            if (cmd.name.steps.size() != 1 || cmd.name.steps[0].kind != PlayName::Step::Name) {
                error = "expect hidden takes a plain object name, not '" + cmd.name.written + "'";
                return false;
            }
            return true;
        }
        if (what == "stored") {
            cmd.op = PlayOp::ExpectStored;
            if (!want(4, 4, "expect stored KEY VALUE") || !word(2, cmd.text, "key")) return false;
            long long v = 0;
            if (!parseInt(t[3].raw, INT32_MIN, INT32_MAX, v)) {
                error = "expected an integer value, found '" + t[3].raw + "'";
                return false;
            }
            cmd.value = static_cast<int32_t>(v);
            return true;
        }
        if (what == "log") {
            cmd.op = PlayOp::ExpectLog;
            // The text is the rest of the line, blank space inside included.
            cmd.text = trim(std::string_view(line).substr(t[1].end));
            if (cmd.text.size() >= 2 && cmd.text.front() == '"' && cmd.text.back() == '"')
                cmd.text = cmd.text.substr(1, cmd.text.size() - 2);
            if (cmd.text.empty()) {
                error = "expected 'expect log TEXT'";
                return false;
            }
            return true;
        }
        if (what == "position") {
            cmd.op = PlayOp::ExpectPosition;
            if (!want(5, 6, "expect position NAME X Y [Z]") || !name(2, cmd.name)) return false;
            cmd.hasZ = n == 6;
            bool ok = parseNumber(t[3].raw, cmd.x) && parseNumber(t[4].raw, cmd.y) && (!cmd.hasZ || parseNumber(t[5].raw, cmd.z));
            if (!ok) error = "expected numbers for X Y [Z]";
            return ok;
        }
        if (what == "alpha") {
            cmd.op = PlayOp::ExpectAlpha;
            if (!want(4, 4, "expect alpha NAME A") || !name(2, cmd.name)) return false;
            if (!parseNumber(t[3].raw, cmd.x)) {
                error = "expected a number for the alpha, found '" + t[3].raw + "'";
                return false;
            }
            return true;
        }
        if (what == "renderer" || what == "collider" || what == "button") {
            cmd.op = what == "renderer" ? PlayOp::ExpectRenderer : what == "collider" ? PlayOp::ExpectCollider : PlayOp::ExpectButton;
            std::string form = "expect " + what + " NAME on|off";
            return want(4, 4, form.c_str()) && name(2, cmd.name) && parseOnOff(t[3].raw, cmd.on, error);
        }
        error = "unknown check 'expect " + what +
                "' (scene, active, inactive, hidden, stored, log, position, alpha, renderer, collider, button)";
        return false;
    }
    error = "unknown command '" + verb +
            "' (start, wait, frames, tap, press, moveto, release, drag, key, expect, until, shot)";
    return false;
}

}  // namespace

int playFramesFor(double seconds) { return static_cast<int>(std::lround(seconds * Engine::kFrameRate)); }

bool parsePlayName(const std::string& text, PlayName& out, std::string& error) { return parseName(text, out, error); }

bool parsePlayScript(std::string_view text, PlayScript& out, PlayParseError& error) {
    out = PlayScript{};
    // Editors on some systems start a UTF-8 file with a byte order mark; it is not a command.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int lineNo = 0;
    size_t pos = 0;
    bool first = true;
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view raw = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        std::string source = trim(raw);
        std::string line = trim(stripComment(source));
        if (line.empty()) continue;
        PlayCommand cmd;
        cmd.line = lineNo;
        cmd.source = source;
        bool isStart = false;
        std::string why;
        if (!parseCommand(line, cmd, isStart, why)) {
            error = {lineNo, source, why};
            return false;
        }
        if (isStart) {
            if (!first) {
                error = {lineNo, source, "start must be the first command of the play"};
                return false;
            }
            out.startScene = cmd.text;
            out.startLine = lineNo;
        } else {
            out.commands.push_back(std::move(cmd));
        }
        first = false;
    }
    return true;
}

}  // namespace dk
