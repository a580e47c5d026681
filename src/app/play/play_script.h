// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A play script as parsed text: one command a line, names still unresolved (they are looked up
// when their line runs, against whatever the game shows then).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dk {

/// An object name as a play writes it: `Flour`, `"A name"`, `A/B`, `A/#2`, `@Handler`,
/// `%Class`, and combinations such as `%TriggerConeCreame/#0`. Where a line needs a point
/// (tap, press, moveto, drag), `Knob+0.5,-0.25` is that far from the object's point, in world
/// units: a finger turning a knob or whisking beside something that stays put.
struct PlayName {
    struct Step {
        enum Kind { Name, Handler, Class, Index } kind = Name;
        std::string text;  ///< the name, handler or class
        int index = 0;     ///< for Index
    };
    std::vector<Step> steps;  ///< the first is never an Index
    std::string written;      ///< as the play wrote it, for messages
    bool hasOffset = false;   ///< `+DX,DY` after the name
    double dx = 0, dy = 0;    ///< the offset, world units
};

enum class PlayOp {
    Wait,
    Frames,
    Tap,
    Press,
    MoveTo,
    Release,
    Drag,
    Key,
    ExpectScene,
    ExpectActive,
    ExpectInactive,
    ExpectAbsent,
    ExpectHidden,
    ExpectStored,
    ExpectSaveFailed,
    ExpectLog,
    ExpectPosition,
    ExpectAlpha,
    ExpectRenderer,
    ExpectCollider,
    ExpectButton,
    UntilScene,
    UntilActive,
    Shot,
};

struct PlayCommand {
    PlayOp op = PlayOp::Wait;
    int line = 0;        ///< 1-based line of the file
    std::string source;  ///< the line as written (trimmed)
    PlayName name;       ///< the object (tap, press, moveto, drag from, expect ...)
    PlayName to;         ///< drag's second object
    std::string text;    ///< scene, store key, log text, shot file
    double seconds = 0;  ///< wait, moveto, drag, until
    int frames = 0;      ///< frames
    int key = 0;         ///< key code
    int32_t value = 0;   ///< expect stored (in the game and as saved for the next run)
    double x = 0, y = 0, z = 0;
    bool hasZ = false;
    bool on = false;  ///< renderer, collider, button; alpha in x
};

struct PlayScript {
    std::string startScene;  ///< "" = the first scene of the build
    int startLine = 0;
    std::vector<PlayCommand> commands;
};

struct PlayParseError {
    int line = 0;
    std::string source;
    std::string message;
};

/// Parses one object name as a play writes it (`Flour`, `A/B`, `A/#2`, `@Handler`, `%Class`);
/// false with `error` set when it is not one.
bool parsePlayName(const std::string& text, PlayName& out, std::string& error);

/// Parses a whole script; on the first bad line fills `error` and returns false.
bool parsePlayScript(std::string_view text, PlayScript& out, PlayParseError& error);

/// Every command form of the language as its error text writes it ("wait SECONDS",
/// "drag NAME to NAME [SECONDS]", "expect scene NAME"...), in the order the messages list them.
std::vector<std::string_view> playCommandForms();

/// Frames that `seconds` of game time take at 60 frames a second.
int playFramesFor(double seconds);

/// A line of a play as a message shows it: control bytes (a NUL included, which would end the
/// message there) as \xNN, and at most `most` characters of it.
std::string printableLine(std::string_view line, size_t most = 200);

}  // namespace dk
