// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/play/play_script.h"

#include <algorithm>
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
    std::string raw;  ///< as written, quotes included
    size_t end = 0;   ///< offset just past the token in the line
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

/// A trailing `+DX,DY` (two numbers) after a name: its offset. Anything else after a '+' is
/// part of the name.
bool splitOffset(const std::string& raw, std::string& name, double& dx, double& dy) {
    const size_t plus = raw.rfind('+');
    if (plus == std::string::npos) return false;
    const std::string tail = raw.substr(plus + 1);
    const size_t comma = tail.find(',');
    if (comma == std::string::npos || !parseNumber(tail.substr(0, comma), dx) || !parseNumber(tail.substr(comma + 1), dy)) return false;
    name = raw.substr(0, plus);
    return true;
}

bool parseName(const std::string& written, PlayName& out, std::string& error) {
    out = PlayName{};
    out.written = written;
    std::string raw = written;
    out.hasOffset = splitOffset(written, raw, out.dx, out.dy);
    size_t i = 0;
    auto fail = [&](const std::string& why) {
        error = "bad name '" + written + "': " + why;
        return false;
    };
    if (raw.empty()) return fail("an offset needs a name before it (Knob+0.5,0)");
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
    if (s == "on") {
        on = true;
        return true;
    }
    if (s == "off") {
        on = false;
        return true;
    }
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

// ---- The commands, one table.
//
// A command is a form: its shape as the play writes it and as its error text shows it, and a
// small function that reads the arguments. The shape alone gives the words a line may have:
// its first word is the verb; lower-case words (`to`, `within`) must stand as written;
// UPPER-CASE words and `a|b` choices are arguments; `[...]` groups are optional and come last.
// Verbs with several forms (`expect`, `until`) tell them apart by the word after the verb.

/// One command line on its way to a command: the tokens after the words that chose the form.
struct Args {
    const std::string& line;
    const std::vector<Token>& tokens;
    size_t first;  ///< tokens naming the form: 1, or 2 in a family (`expect scene`)
    PlayCommand& cmd;
    std::string& error;
    bool isStart = false;

    size_t count() const { return tokens.size() - first; }
    // at(): a form whose parse step reads past its shape is a fault of this table, caught by its test.
    const std::string& raw(size_t i) const { return tokens.at(first + i).raw; }
    bool fail(std::string message) {
        error = std::move(message);
        return false;
    }
    bool name(size_t i, PlayName& out) { return parseName(raw(i), out, error); }
    bool word(size_t i, std::string& out, const char* what) {
        return unquote(raw(i), out) || fail(std::string("bad ") + what + " '" + raw(i) + "'");
    }
    bool seconds(size_t i, double& out) { return parseSeconds(raw(i), out, error); }
    /// A trailing `[SECONDS]` at `i`: kept as the form's default when the line leaves it out.
    bool optionalSeconds(size_t i, double& out) { return count() <= i || seconds(i, out); }
};

using ParseArgs = bool (*)(Args&);

struct Form {
    std::string_view shape;  ///< "drag NAME to NAME [SECONDS]"
    PlayOp op;               ///< what the line becomes (start becomes no command: it picks the scene)
    ParseArgs parse;
    enum Tail { Words, RestOfLine } tail = Words;  ///< RestOfLine: the last argument takes the rest of the line
};

bool parseStart(Args& a) {
    a.isStart = true;
    return a.word(0, a.cmd.text, "scene name");
}

bool parseWait(Args& a) { return a.seconds(0, a.cmd.seconds); }

bool parseFrames(Args& a) {
    long long v = 0;
    if (!parseInt(a.raw(0), 0, static_cast<long long>(kMaxSeconds * Engine::kFrameRate), v))
        return a.fail("expected a frame count, found '" + a.raw(0) + "'");
    a.cmd.frames = static_cast<int>(v);
    return true;
}

bool parseObject(Args& a) { return a.name(0, a.cmd.name); }

bool parseNothing(Args&) { return true; }

bool parseMoveTo(Args& a) {
    a.cmd.seconds = 0.3;
    return a.name(0, a.cmd.name) && a.optionalSeconds(1, a.cmd.seconds);
}

bool parseDrag(Args& a) {
    a.cmd.seconds = 0.5;
    return a.name(0, a.cmd.name) && a.name(2, a.cmd.to) && a.optionalSeconds(3, a.cmd.seconds);
}

bool parseKeyName(Args& a) { return parseKey(a.raw(0), a.cmd.key, a.error); }

bool parseFile(Args& a) { return a.word(0, a.cmd.text, "file name"); }

bool parseScene(Args& a) { return a.word(0, a.cmd.text, "scene name"); }

bool parseHidden(Args& a) {
    // A plain name: the scene must hold the object, so a misspelt name fails.
    if (!a.name(0, a.cmd.name)) return false;
    if (a.cmd.name.steps.size() != 1 || a.cmd.name.steps[0].kind != PlayName::Step::Name)
        return a.fail("expect hidden takes a plain object name, not '" + a.cmd.name.written + "'");
    return true;
}

bool parseStored(Args& a) {
    if (!a.word(0, a.cmd.text, "key")) return false;
    long long v = 0;
    if (!parseInt(a.raw(1), INT32_MIN, INT32_MAX, v)) return a.fail("expected an integer value, found '" + a.raw(1) + "'");
    a.cmd.value = static_cast<int32_t>(v);
    return true;
}

bool parseLogText(Args& a) {
    // The text is the rest of the line, blank space inside included.
    std::string& text = a.cmd.text;
    text = trim(std::string_view(a.line).substr(a.tokens[a.first - 1].end));
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    return !text.empty() || a.fail("expected 'expect log TEXT'");
}

bool parsePosition(Args& a) {
    if (!a.name(0, a.cmd.name)) return false;
    a.cmd.hasZ = a.count() == 4;
    bool ok = parseNumber(a.raw(1), a.cmd.x) && parseNumber(a.raw(2), a.cmd.y) && (!a.cmd.hasZ || parseNumber(a.raw(3), a.cmd.z));
    return ok || a.fail("expected numbers for X Y [Z]");
}

bool parseAlpha(Args& a) {
    if (!a.name(0, a.cmd.name)) return false;
    return parseNumber(a.raw(1), a.cmd.x) || a.fail("expected a number for the alpha, found '" + a.raw(1) + "'");
}

bool parseSwitch(Args& a) { return a.name(0, a.cmd.name) && parseOnOff(a.raw(1), a.cmd.on, a.error); }

constexpr double kUntilSeconds = 30;  ///< how long `until` waits when the line does not say

bool parseUntilScene(Args& a) {
    a.cmd.seconds = kUntilSeconds;
    return parseScene(a) && a.optionalSeconds(2, a.cmd.seconds);
}

bool parseUntilActive(Args& a) {
    a.cmd.seconds = kUntilSeconds;
    return parseObject(a) && a.optionalSeconds(2, a.cmd.seconds);
}

// The order here is the order the unknown-command message lists the verbs and checks in.
constexpr Form kForms[] = {
    {"start SCENE", PlayOp::Wait, parseStart},
    {"wait SECONDS", PlayOp::Wait, parseWait},
    {"frames N", PlayOp::Frames, parseFrames},
    {"tap NAME", PlayOp::Tap, parseObject},
    {"press NAME", PlayOp::Press, parseObject},
    {"moveto NAME [SECONDS]", PlayOp::MoveTo, parseMoveTo},
    {"release", PlayOp::Release, parseNothing},
    {"drag NAME to NAME [SECONDS]", PlayOp::Drag, parseDrag},
    {"key back|up|down|left|right|CODE", PlayOp::Key, parseKeyName},
    {"expect scene NAME", PlayOp::ExpectScene, parseScene},
    {"expect active NAME", PlayOp::ExpectActive, parseObject},
    {"expect inactive NAME", PlayOp::ExpectInactive, parseObject},
    {"expect absent NAME", PlayOp::ExpectAbsent, parseObject},
    {"expect hidden NAME", PlayOp::ExpectHidden, parseHidden},
    {"expect stored KEY VALUE", PlayOp::ExpectStored, parseStored},
    {"expect save failed", PlayOp::ExpectSaveFailed, parseNothing},
    {"expect log TEXT", PlayOp::ExpectLog, parseLogText, Form::RestOfLine},
    {"expect position NAME X Y [Z]", PlayOp::ExpectPosition, parsePosition},
    {"expect alpha NAME A", PlayOp::ExpectAlpha, parseAlpha},
    {"expect renderer NAME on|off", PlayOp::ExpectRenderer, parseSwitch},
    {"expect collider NAME on|off", PlayOp::ExpectCollider, parseSwitch},
    {"expect button NAME on|off", PlayOp::ExpectButton, parseSwitch},
    {"until scene NAME [within SECONDS]", PlayOp::UntilScene, parseUntilScene},
    {"until active NAME [within SECONDS]", PlayOp::UntilActive, parseUntilActive},
    {"shot FILE", PlayOp::Shot, parseFile},
};

/// Verbs whose forms the second word picks, and how each answers a second word it lacks.
struct Family {
    std::string_view verb;
    enum Lacks { NameTheCheck, ListTheForms } lacks;
};
constexpr Family kFamilies[] = {{"expect", Family::NameTheCheck}, {"until", Family::ListTheForms}};

/// The words of a shape, in order; `visit` returns false to stop.
template <typename Visit> void eachWord(std::string_view shape, Visit visit) {
    size_t i = 0;
    while (i < shape.size()) {
        size_t space = std::min(shape.find(' ', i), shape.size());
        if (!visit(shape.substr(i, space - i))) return;
        i = space + 1;
    }
}

std::string_view wordAt(std::string_view shape, size_t index) {
    std::string_view found;
    eachWord(shape, [&](std::string_view w) {
        if (index-- == 0) found = w;
        return found.empty();
    });
    return found;
}

std::string_view verbOf(const Form& f) { return wordAt(f.shape, 0); }
std::string_view keyOf(const Form& f) { return wordAt(f.shape, 1); }

const Family* familyOf(std::string_view verb) {
    for (const Family& f : kFamilies)
        if (f.verb == verb) return &f;
    return nullptr;
}

bool isLiteral(std::string_view word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

/// Whether the tokens have the words the shape asks for: as many as it requires, plus whole
/// optional groups, with its literal words where it puts them.
bool fitsShape(const Form& form, const std::vector<Token>& t) {
    std::vector<std::string_view> words;
    std::vector<size_t> counts;  // token counts the line may have
    bool inGroup = false;
    eachWord(form.shape, [&](std::string_view w) {
        bool opens = w.front() == '[', closes = w.back() == ']';
        if (opens && !inGroup) counts.push_back(words.size());
        inGroup = inGroup || opens;
        words.push_back(w.substr(opens, w.size() - opens - closes));
        if (closes) inGroup = false;
        return true;
    });
    counts.push_back(words.size());
    size_t n = t.size();
    bool countFits = form.tail == Form::RestOfLine ? n >= counts.front() : std::find(counts.begin(), counts.end(), n) != counts.end();
    if (!countFits) return false;
    for (size_t i = 0; i < n && i < words.size(); ++i)
        if (isLiteral(words[i]) && t[i].raw != words[i]) return false;
    return true;
}

template <typename Pick> std::string joined(std::string_view separator, Pick pick) {
    std::string out;
    std::vector<std::string_view> seen;
    for (const Form& f : kForms) {
        std::string_view item = pick(f);
        if (item.empty() || std::find(seen.begin(), seen.end(), item) != seen.end()) continue;
        if (!out.empty()) out += separator;
        out += item;
        seen.push_back(item);
    }
    return out;
}

std::string unknownCommand(const std::string& verb) { return "unknown command '" + verb + "' (" + joined(", ", verbOf) + ")"; }

std::string unknownInFamily(const Family& family, const std::string& what) {
    auto inFamily = [&](const Form& f) { return verbOf(f) == family.verb; };
    if (family.lacks == Family::NameTheCheck)
        return "unknown check '" + std::string(family.verb) + " " + what + "' (" +
               joined(", ", [&](const Form& f) { return inFamily(f) ? keyOf(f) : std::string_view(); }) + ")";
    return "expected '" + joined("' or '", [&](const Form& f) { return inFamily(f) ? f.shape : std::string_view(); }) + "'";
}

/// The form a line's first words name; null with `error` set when there is none.
const Form* findForm(const std::vector<Token>& t, std::string& error) {
    const std::string& verb = t[0].raw;
    const Family* family = familyOf(verb);
    if (family && t.size() < 2) {
        error = "expected '" + verb + " WHAT ...'";
        return nullptr;
    }
    for (const Form& f : kForms)
        if (verbOf(f) == verb && (!family || keyOf(f) == t[1].raw)) return &f;
    error = family ? unknownInFamily(*family, t[1].raw) : unknownCommand(verb);
    return nullptr;
}

/// Parses one command line (comment already cut); `error` says what is wrong.
bool parseCommand(const std::string& line, PlayCommand& cmd, bool& isStart, std::string& error) {
    std::vector<Token> t;
    if (!tokenize(line, t, error)) return false;
    isStart = false;
    const Form* form = findForm(t, error);
    if (!form) return false;
    if (!fitsShape(*form, t)) {
        error = "expected '" + std::string(form->shape) + "'";
        return false;
    }
    cmd.op = form->op;
    Args args{line, t, size_t{familyOf(t[0].raw) ? 2u : 1u}, cmd, error};
    bool ok = form->parse(args);
    isStart = args.isStart;
    return ok;
}

}  // namespace

std::string printableLine(std::string_view line, size_t most) {
    std::string out;
    for (size_t i = 0; i < line.size() && i < most; ++i) {
        auto c = static_cast<unsigned char>(line[i]);
        if ((c < 0x20 && c != '\t') || c == 0x7F) {
            static const char* hex = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (line.size() > most) out += "... (" + std::to_string(line.size()) + " characters)";
    return out;
}

int playFramesFor(double seconds) { return static_cast<int>(std::lround(seconds * Engine::kFrameRate)); }

std::vector<std::string_view> playCommandForms() {
    std::vector<std::string_view> out;
    for (const Form& f : kForms) out.push_back(f.shape);
    return out;
}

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
        // A play is text: a NUL byte means some other file was given.
        if (size_t nul = source.find('\0'); nul != std::string::npos) {
            error = {lineNo, printableLine(source),
                     "a NUL byte at column " + std::to_string(nul + 1) + ": this is not a play script (a binary file?)"};
            return false;
        }
        std::string line = trim(stripComment(source));
        if (line.empty()) continue;
        PlayCommand cmd;
        cmd.line = lineNo;
        cmd.source = source;
        bool isStart = false;
        std::string why;
        if (!parseCommand(line, cmd, isStart, why)) {
            error = {lineNo, printableLine(source), printableLine(why, 1000)};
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
