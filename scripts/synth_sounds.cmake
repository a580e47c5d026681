# SPDX-License-Identifier: GPL-3.0-or-later
# Synthesised sounds: builds scripts/synth_sounds.cpp (over the synthesiser library dk_synth,
# which src/ defines first) and runs it at build time to write every sound effect and the music
# into ${CMAKE_BINARY_DIR}/assets/sounds (see scripts/sounds.md).
# Include it from the top-level CMakeLists.txt:
#
#   include(scripts/synth_sounds.cmake)
#   add_dependencies(drink-kitchen game_sounds)   # so building the game also makes its sounds
#
# Defines: executable synth_sounds, target game_sounds (part of ALL), DK_SOUNDS_DIR and
# DK_SOUND_FILES (the WAV paths), an install rule, and, when testing is enabled, the tests
# synth_sounds_check and synth_sounds_fingerprints.
include_guard(GLOBAL)

add_executable(synth_sounds ${CMAKE_CURRENT_LIST_DIR}/synth_sounds.cpp)
target_compile_features(synth_sounds PRIVATE cxx_std_20)
target_link_libraries(synth_sounds PRIVATE dk_synth)
# The same bytes every build: no fused multiply-adds, whatever the target's instruction set.
target_compile_options(synth_sounds PRIVATE $<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:-ffp-contract=off>)

# Must match the clip table in src/synth/game_clips.cpp (the check test fails on a missing one).
set(DK_SOUND_NAMES
  click pop select complete link spare
  pour_dry pour_liquid blender end cut splash scrub swoosh
  music_tune kitchen_ambience
  cheer
  squeeze stir knob steam whisk shake cream seal spoon mmm sip sparkle)

set(DK_SOUNDS_DIR ${CMAKE_BINARY_DIR}/assets/sounds)
set(DK_SOUND_FILES)
foreach(name IN LISTS DK_SOUND_NAMES)
  list(APPEND DK_SOUND_FILES ${DK_SOUNDS_DIR}/${name}.wav)
endforeach()

add_custom_command(
  OUTPUT ${DK_SOUND_FILES}
  COMMAND synth_sounds ${DK_SOUNDS_DIR}
  DEPENDS synth_sounds
  COMMENT "Synthesising game sounds into ${DK_SOUNDS_DIR}"
  VERBATIM)
add_custom_target(game_sounds ALL DEPENDS ${DK_SOUND_FILES})

install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/sounds DESTINATION share/drink-kitchen/assets)

# Length, peak (at most -1 dBFS), silent edges and smooth loop joins of every clip.
# add_test only takes effect where the top level has called enable_testing().
add_test(NAME synth_sounds_check COMMAND synth_sounds --check ${DK_SOUNDS_DIR})
# The same bytes as every other build (the browser build checks itself against the same file).
add_test(NAME synth_sounds_fingerprints COMMAND synth_sounds --fingerprints ${CMAKE_CURRENT_LIST_DIR}/clip_fingerprints.txt)
