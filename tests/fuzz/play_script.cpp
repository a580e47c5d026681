// SPDX-License-Identifier: GPL-3.0-or-later
// The play-script parser on any text: it either fails naming a line of the text, or gives
// commands that each name their line, in order, with times and counts a run can take.
#include <algorithm>
#include <cmath>

#include "app/play/play_script.h"
#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using dk::fuzz::require;
    std::string text = dk::fuzz::textOf(data, size);
    int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    dk::PlayScript script;
    dk::PlayParseError error;
    if (!dk::parsePlayScript(text, script, error)) {
        require(error.line >= 1 && error.line <= lines, "a parse error names a line of the text", std::to_string(error.line));
        require(!error.message.empty(), "a parse error says what is wrong");
        return 0;
    }
    int previous = script.startLine;
    for (const dk::PlayCommand& c : script.commands) {
        require(c.line > previous && c.line <= lines, "commands name their lines, in order", c.source);
        previous = c.line;
        require(!c.source.empty(), "a command keeps its line's text");
        require(std::isfinite(c.seconds) && c.seconds >= 0 && c.seconds <= 3600, "a command's time is one a run can take", c.source);
        require(c.frames >= 0 && dk::playFramesFor(c.seconds) >= 0, "a command's frames are a count", c.source);
        for (const dk::PlayName* n : {&c.name, &c.to})
            if (!n->steps.empty())
                require(n->steps.front().kind != dk::PlayName::Step::Index, "a name never starts with an index", c.source);
    }
    return 0;
}
