// SPDX-License-Identifier: GPL-3.0-or-later
// The scene reader on any text, with the game's pieces to include: it returns a message
// naming the file and a JSON path, or a complete scene; it never throws, crashes or reads out
// of bounds.
#include "platform/scene_reader.h"
#include "game_pieces.h"
#include "game_scripts.h"
#include "harness.h"
#include "platform/script_registry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    dk::SceneDef def;
    std::string error =
        dk::readSceneDef("scenes/Fuzz.json", dk::fuzz::textOf(data, size), dk::fuzz::gameScripts(), dk::fuzz::gamePieces(), def);
    if (!error.empty()) dk::fuzz::require(error.rfind("scenes/Fuzz.json: $", 0) == 0, "a load error names the file and a JSON path", error);
    return 0;
}
