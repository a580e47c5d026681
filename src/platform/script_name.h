// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one place a script class is named: `DK_SCRIPT_NAME(dk::JuiceMaking);` after the class in
// its header. The registry (ClassBuilder<T>()), the engine's typed look-ups (script<T>(),
// addScript<T>()) and the scene files all use that name.

#include <string_view>

namespace dk {

/// Maps a script class to its registered name; every script header declares it with
/// DK_SCRIPT_NAME(Class).
template <class T> struct ScriptName;

/// The bare name the registry knows a class by ("DragScissor"); the macro sees
/// "dk::DragScissor".
template <class T> constexpr std::string_view scriptClassName() {
    std::string_view n = ScriptName<T>::value;
    auto colon = n.rfind("::");
    return colon == std::string_view::npos ? n : n.substr(colon + 2);
}

}  // namespace dk

/// At global scope, after the class: `DK_SCRIPT_NAME(dk::JuiceMaking);`.
#define DK_SCRIPT_NAME(Cls) \
    template <> struct dk::ScriptName<Cls> { static constexpr const char* value = #Cls; }
