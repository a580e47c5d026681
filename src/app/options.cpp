// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/options.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace dk {

namespace {
// Turns the words of the command line into an Options, and its times into frame numbers.
// parseOptions() checks lengths, then takes the words in order, splitting --name=value and passing
// values to the small parsers, which accept a word only when the whole of it is a number that
// fits. The first mistake ends the parsing with a message. lastFrame() and screenshotFrame() work
// on the finished Options, at 60 frames to a second.
bool toLong(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}
// strtod also reads "inf" and "nan", so the result must be finite as well; "1e400" already fails
// through errno. `out` is left alone on failure.
bool toDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}
/// A word of the command line as a message shows it: control bytes as \xNN, and cut to its
/// first 200 characters (a 131,000-character argument is not echoed whole).
std::string shown(const std::string& word) {
    constexpr size_t kShown = 200;
    std::string out;
    for (size_t i = 0; i < word.size() && i < kShown; ++i) {
        // Unsigned, so that the bytes of non-ASCII letters are not negative: they would pass for
        // control characters and index `hex` below 0.
        auto c = static_cast<unsigned char>(word[i]);
        if (c < 0x20 || c == 0x7F) {
            static const char* hex = "0123456789abcdef";
            out += "\\x";
            // One digit for each half of the byte: 0x1B becomes \x1b.
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (word.size() > kShown) out += "... (" + std::to_string(word.size()) + " characters)";
    return out;
}

/// The sane range of every number option. Past it a value is a typo, and game seconds turned
/// into frames would overflow (--seconds 1e300 ran forever, --at 1e300 shot the first frame).
struct NumberOption {
    const char* name;
    bool whole;
    double min, max;
    const char* unit;
};
// The maxima keep later casts in range: 1e8 fits an int, and 1e6 seconds make 6e7 frames. A new
// row also needs its own branch in parseOptions(), where a name not singled out is taken for
// --events.
constexpr NumberOption kNumberOptions[] = {
    {"--at", false, 0, 1e6, "seconds"},
    {"--seconds", false, 0, 1e6, "seconds"},
    {"--frames", true, 0, 1e8, "frames"},
    {"--events", true, 0, 1e8, "events"},
};

// Null means the word is no number option, and parseOptions() goes on to its other names. The
// pointer leads into the constant table, so it stays valid.
const NumberOption* numberOption(const std::string& name) {
    for (const NumberOption& n : kNumberOptions)
        if (name == n.name) return &n;
    return nullptr;
}

/// Reads the value of a number option (`text` null: it has none); false, and `error`, when it
/// is missing, not a number or out of range.
bool readNumber(const NumberOption& n, const std::string* text, double& out, std::string* error) {
    // A whole option goes through toLong, so "1.5" is refused for --frames but fine for --seconds.
    // `out` may already hold a value that is out of range, so use it only when the result is true.
    long whole = 0;
    bool ok = text && (n.whole ? toLong(*text, whole) : toDouble(*text, out));
    if (ok && n.whole) out = static_cast<double>(whole);
    if (ok && out >= n.min && out <= n.max) return true;
    // "--at 2000000" gives "--at needs seconds from 0 to 1000000 (got '2000000')". The limits are
    // cast because to_string would print a double as 1000000.000000.
    if (error) {
        *error = std::string(n.name) + " needs " + (n.whole ? "a whole number of " : "") + n.unit + " from " +
                 std::to_string(static_cast<long long>(n.min)) + " to " + std::to_string(static_cast<long long>(n.max));
        if (text) *error += " (got '" + shown(*text) + "')";
    }
    return false;
}

// strtoull would turn "-1" into a huge number instead of failing, hence the test for a leading
// minus. Base 0 reads "0x10" as 16 and "010" as 8.
bool toSeed(const std::string& s, uint64_t& out) {
    if (s.empty() || s[0] == '-') return false;
    char* end = nullptr;
    errno = 0;
    unsigned long long v = std::strtoull(s.c_str(), &end, 0);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}
}  // namespace

// The defaults quoted here are plain text and are not set in parseOptions(), so a change to them
// in Options must be made here too.
const char* usageText() {
    return "Usage: drink-kitchen [options]\n"
           "\n"
           "  --headless            no window and no sound device; frames run as fast as they can,\n"
           "                        until --frames, --seconds, the screenshot, or the game quits\n"
           "  --screenshot FILE     write a PNG of the frame at --at SECONDS of game time\n"
           "  --at SECONDS          when to take the screenshot (default 0: the first frame)\n"
           "  --frames N            stop after N frames (1/60 s each)\n"
           "  --seconds S           stop after S seconds of game time\n"
           "  --scene NAME          start at this scene instead of the first of the build\n"
           "  --data-dir DIR        keep the settings in DIR\n"
           "  --trace               print every traced event on stdout\n"
           "  --fullscreen          open fullscreen (remembered)\n"
           "  --windowed            open in a window (remembered)\n"
           "  --mute                no sound\n"
           "  --kiosk               for classrooms and shared tablets: fullscreen, no exit or link\n"
           "                        buttons; F11, Alt+Enter, the close button and Alt+F4 do nothing;\n"
           "                        a grown-up leaves by holding Ctrl+Alt+Q for 2 seconds\n"
           "  --no-ads              no house ads\n"
           "  --lang CODE           show the texts in this language (de, fr, pt_BR, ...; en: English);\n"
           "                        default: from LANGUAGE, LC_ALL, LC_MESSAGES, LANG\n"
           "  --play FILE           run a play script headless; exit 0 when it passes\n"
           "  --monkey SEED         random taps and drags headless, --events N of them\n"
           "  --events N            events for --monkey (default 100000)\n"
           "  --help                this text\n"
           "  --version             the version\n"
           "  (-h is --help, -V is --version; --option=VALUE works as --option VALUE)\n"
           "\n"
           "Keys: F11 or Alt+Enter switches fullscreen; Escape is the back key.\n"
           "Front end settings (window mode, ads, link addresses) live in config.json in\n"
           "$XDG_CONFIG_HOME/drink-kitchen/ (~/.config/drink-kitchen/), or beside the game's\n"
           "settings.json in the --data-dir folder.\n";
}

std::string versionText(const char* version) {
    return std::string("drink-kitchen ") + version + "\n" +
           "Copyright (C) 2026 Pebblecup Games\n"
           "The code is under the GNU General Public License, version 3 or later (GPL-3.0-or-later);\n"
           "the art, sounds and scenes under Creative Commons Attribution-ShareAlike 4.0 (CC-BY-SA-4.0).\n"
           "This is free software: you are free to change and share it. There is NO WARRANTY,\n"
           "to the extent permitted by law.\n";
}

// `args` starts after the program's name. When an option is repeated the later one wins, and on
// failure `o` keeps what the words before the mistake have set.
bool parseOptions(const std::vector<std::string>& args, Options& o, std::string* error) {
    auto fail = [&](const std::string& msg) {
        if (error) *error = msg;
        return false;
    };
    // No option takes more than a path: anything longer is a mistake, and would be echoed back.
    constexpr size_t kLongestArgument = 4096;
    // Runs over the whole line before any option is read, so values are covered as well as names.
    for (const std::string& arg : args)
        if (arg.size() > kLongestArgument)
            return fail("an argument of " + std::to_string(arg.size()) + " characters is longer than any the game takes (" +
                        std::to_string(kLongestArgument) + "): '" + shown(arg) + "'");
    // Needed because o.monkeyEvents alone cannot show whether its number was given or is the
    // default.
    bool eventsGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        // --name=value is the same as --name value.
        std::string a = args[i];
        std::optional<std::string> inlineValue;
        // Only the first '=' splits: "--play=a=b" is --play with "a=b". A word with a single dash
        // is left whole, so "-h=1" ends up as an unknown option.
        if (size_t eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = a.substr(eq + 1);
            a.resize(eq);
        }
        // An inline value wins; otherwise the next word is used up by moving `i`, so the loop does
        // not read it as an option. False when the line ends here.
        auto value = [&](std::string& out) {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        // "--mute=1" fails with "--mute takes no value (got '--mute=1')", and the field is not
        // touched.
        auto flag = [&](bool& out, bool set) {
            if (inlineValue) return fail(a + " takes no value (got '" + shown(a + "=" + *inlineValue) + "')");
            out = set;
            return true;
        };
        std::string v;
        bool fullscreen = false;
        if (a == "--headless") {
            if (!flag(o.headless, true)) return false;
        } else if (a == "--trace") {
            if (!flag(o.trace, true)) return false;
        } else if (a == "--mute") {
            if (!flag(o.mute, true)) return false;
        } else if (a == "--kiosk") {
            if (!flag(o.kiosk, true)) return false;
        } else if (a == "--no-ads") {
            if (!flag(o.noAds, true)) return false;
        } else if (a == "--fullscreen" || a == "--windowed") {
            // Both words write the same field, so of "--fullscreen --windowed" the last one
            // counts.
            if (!flag(fullscreen, a == "--fullscreen")) return false;
            o.fullscreen = fullscreen;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after --help and --version, so a mistake further along still fails.
            if (!flag(o.help, true)) return false;
        } else if (a == "--version" || a == "-V") {
            if (!flag(o.version, true)) return false;
        } else if (a == "--screenshot") {
            // The second test catches "--screenshot=", where value() succeeds with an empty
            // string; the other text options below do the same.
            if (!value(o.screenshot) || o.screenshot.empty()) return fail("--screenshot needs a file name");
        } else if (const NumberOption* n = numberOption(a)) {
            double x = 0;
            // Null when the line ends after the name; readNumber() then words the error without a
            // "got" part.
            const std::string* text = inlineValue ? &*inlineValue : (i + 1 < args.size() ? &args[++i] : nullptr);
            if (!readNumber(*n, text, x, error)) return false;
            // `x` has passed the range check, so the casts below cannot overflow.
            if (a == "--at") o.screenshotAt = x;
            else if (a == "--seconds") o.seconds = x;
            else if (a == "--frames") o.frames = static_cast<long>(x);
            else o.monkeyEvents = static_cast<int>(x);  // --events
        } else if (a == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a folder");
        } else if (a == "--scene") {
            if (!value(o.scene) || o.scene.empty()) return fail("--scene needs a scene name");
        } else if (a == "--lang") {
            if (!value(o.lang) || o.lang.empty()) return fail("--lang needs a language code (de, fr, pt_BR, ...)");
        } else if (a == "--play") {
            if (!value(o.play) || o.play.empty()) return fail("--play needs a play script");
        } else if (a == "--monkey") {
            uint64_t seed = 0;
            if (!value(v) || !toSeed(v, seed)) return fail("--monkey needs a seed (a whole number)");
            o.monkey = seed;
        } else if (args[i].empty()) {
            return fail("an empty argument ('') is not an option (see --help)");
        } else {
            // Nothing has moved `i` on this path, so args[i] is still the word as typed, with its
            // "=value".
            return fail("unknown option " + shown(args[i]) + " (see --help)");
        }
        // `a` still holds the option's name here, although `i` may have moved on to its value.
        if (a == "--events") eventsGiven = true;
    }
    // Counted for the monkey alone: anywhere else it would be ignored, and a headless run
    // without an end would run until killed.
    if (eventsGiven && !o.monkey) return fail("--events counts the monkey's taps and drags: it needs --monkey SEED");
    return true;
}

// -1 means no limit. With both options the earlier end wins: --frames 100 --seconds 1 gives
// min(100, 60) = 60.
long lastFrame(const Options& o) {
    long last = -1;
    if (o.frames) last = *o.frames;
    if (o.seconds) {
        // Rounded to the nearest frame: 2.51 s is 150.6, so 151.
        long s = std::lround(*o.seconds * 60.0);
        last = last < 0 ? s : std::min(last, s);
    }
    return last;
}

// -1 means no screenshot was asked for. Frames count from 1 here, so --at 0 gives 0 and is raised
// to 1, the first frame; --at 0.5 gives 30.
long screenshotFrame(const Options& o) {
    if (o.screenshot.empty()) return -1;
    long n = std::lround(o.screenshotAt * 60.0);
    return n < 1 ? 1 : n;
}

}  // namespace dk
