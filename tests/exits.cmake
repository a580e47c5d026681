# SPDX-License-Identifier: GPL-3.0-or-later
# How the whole program ends on bad input: a clear message and the right exit code, never an
# abort, a run without end, or a pass for something that did not run.
if(NOT TARGET drink-kitchen)
  return()
endif()

# A small assets folder of broken scenes, written into the build tree.
set(DK_BROKEN_ASSETS ${CMAKE_CURRENT_BINARY_DIR}/broken-assets)
file(WRITE ${DK_BROKEN_ASSETS}/scenes/build.json [=[["Huge"]]=])
file(WRITE ${DK_BROKEN_ASSETS}/scenes/Huge.json [=[{"objects": [{"name": "A", "position": [1e999, 0]}]}]=])
file(WRITE ${DK_BROKEN_ASSETS}/scenes/Vast.json [=[{"objects": [{"name": "A", "rotation": 1e300}]}]=])
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/comments-only.play "# nothing to do yet\n\n")
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/a-folder.play)

# dk_expect_exit(NAME EXIT SAYS ARGS...): drink-kitchen ARGS ends with EXIT, its output matching SAYS.
function(dk_expect_exit name exit says)
  string(REPLACE ";" "|" args "${ARGN}")
  add_test(NAME exit.${name}
           COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:drink-kitchen> "-DARGS=${args}" -DEXIT=${exit}
                   "-DSAYS=${says}" -P ${CMAKE_CURRENT_SOURCE_DIR}/expect_exit.cmake)
  set_tests_properties(exit.${name} PROPERTIES TIMEOUT 90 ENVIRONMENT "DK_ASSETS=${DK_BROKEN_ASSETS}")
endfunction()

dk_expect_exit(scene_number_too_large_for_json 1 "scenes/Huge.json: \\$\\.objects\\[0\\]\\.position\\[0\\]: expected a number"
               --headless --frames 1)
dk_expect_exit(scene_number_too_large_for_a_float 1 "scenes/Vast.json: \\$\\.objects\\[0\\]\\.rotation: expected a number"
               --headless --scene Vast --frames 1)
dk_expect_exit(seconds_out_of_range 2 "--seconds needs seconds from 0 to" --headless --seconds 1e300)
dk_expect_exit(seconds_past_a_long 2 "--seconds needs seconds from 0 to" --headless --seconds 2e17)
dk_expect_exit(screenshot_time_out_of_range 2 "--at needs seconds from 0 to" --headless --at 1e300 --screenshot never.png)
dk_expect_exit(frames_out_of_range 2 "--frames needs a whole number" --headless --frames 99999999999)
dk_expect_exit(play_on_a_folder 2 "cannot be read" --headless --play ${CMAKE_CURRENT_BINARY_DIR}/a-folder.play)
dk_expect_exit(play_on_dev_null 2 "cannot be read: not a regular file" --headless --play /dev/null)
dk_expect_exit(play_of_comments_only 2 "holds no command" --headless --play ${CMAKE_CURRENT_BINARY_DIR}/comments-only.play)
dk_expect_exit(events_without_the_monkey 2 "--events counts the monkey's taps and drags: it needs --monkey SEED" --headless --events 5)
