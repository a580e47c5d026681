# SPDX-License-Identifier: GPL-3.0-or-later
# Checks of the build itself and of what the program says about it.
if(NOT TARGET drink-kitchen)
  return()
endif()

# Building the game target alone makes its sounds: among the commands that build drink-kitchen
# from nothing is the synthesiser writing into the sounds folder.
if(CMAKE_GENERATOR MATCHES "Ninja" AND TARGET game_sounds)
  add_test(NAME build.game_target_makes_sounds
           COMMAND sh -c "'${CMAKE_MAKE_PROGRAM}' -C '${CMAKE_BINARY_DIR}' -t commands drink-kitchen | grep -F -- 'synth_sounds ${DK_SOUNDS_DIR}'")
endif()

# A game without clips says so on stderr, once, and still runs.
set(DK_NO_CLIPS ${CMAKE_CURRENT_BINARY_DIR}/no-clips)
set(DK_CLIPS_DATA ${CMAKE_CURRENT_BINARY_DIR}/clips-data)
file(MAKE_DIRECTORY ${DK_NO_CLIPS} ${DK_CLIPS_DATA})
add_test(NAME sounds.missing_said_once
         COMMAND sh -c "n=$(DK_SOUNDS='${DK_NO_CLIPS}' '$<TARGET_FILE:drink-kitchen>' --headless --seconds 3 --data-dir '${DK_NO_CLIPS}' 2>&1 >/dev/null | grep -c 'no sound clips') && test \"$n\" -eq 1")
set_tests_properties(sounds.missing_said_once PROPERTIES ENVIRONMENT "DK_ASSETS=${CMAKE_SOURCE_DIR}/assets")
add_test(NAME sounds.found_said_nothing
         COMMAND sh -c "! '$<TARGET_FILE:drink-kitchen>' --headless --seconds 1 --data-dir '${DK_CLIPS_DATA}' 2>&1 >/dev/null | grep 'no sound clips'")
set_tests_properties(sounds.found_said_nothing PROPERTIES ENVIRONMENT "DK_ASSETS=${CMAKE_SOURCE_DIR}/assets")

# The scripts' own log lines ("created", "InterstitialCalled") are for a traced run: a player's
# run keeps stderr for what a grown-up can act on. The play passes a loading screen's ad break.
add_test(NAME game_log.quiet_untraced
         COMMAND sh -c "! '$<TARGET_FILE:drink-kitchen>' --headless --play '${CMAKE_SOURCE_DIR}/tests/plays/review_play_main_menu.play' 2>&1 >/dev/null | grep 'game: '")
add_test(NAME game_log.said_traced
         COMMAND sh -c "out=$('$<TARGET_FILE:drink-kitchen>' --headless --trace --play '${CMAKE_SOURCE_DIR}/tests/plays/review_play_main_menu.play' 2>&1 >/dev/null) && echo \"$out\" | grep -x 'game: created' && echo \"$out\" | grep -x 'game: InterstitialCalled'")
set_tests_properties(game_log.quiet_untraced game_log.said_traced PROPERTIES ENVIRONMENT "DK_ASSETS=${CMAKE_SOURCE_DIR}/assets")
