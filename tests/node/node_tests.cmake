# SPDX-License-Identifier: GPL-3.0-or-later
# The node headless program against the desktop program (tests labelled `web`): every play,
# every scene's first 600 frames traced, the monkey, and the command line's errors give the
# same exit code, stdout and stderr; where the node build differs (no screenshots) it says so.
# Needs the desktop build too: DK_DESKTOP_PROGRAM (./test builds the release preset first).
set(DK_DESKTOP_PROGRAM ${CMAKE_SOURCE_DIR}/build/release/src/app/drink-kitchen CACHE FILEPATH
    "The desktop program the node headless program is compared with")
find_program(DK_NODE NAMES node nodejs REQUIRED)
set(dk_headless ${DK_WEB_DIR}/drink-kitchen-headless.js)
set(dk_node_work ${CMAKE_BINARY_DIR}/node-runs)
set(dk_here ${CMAKE_CURRENT_LIST_DIR})

function(dk_compare_test name)
  cmake_parse_arguments(PARSE_ARGV 1 t "" "PLAY;FILTER;TIMEOUT" "ARGS;ENV")
  list(JOIN t_ARGS "\\;" args)  # one -D value through add_test
  list(JOIN t_ENV "\\;" env)
  add_test(NAME web.${name} COMMAND ${CMAKE_COMMAND} -DDESKTOP=${DK_DESKTOP_PROGRAM} -DNODE=${DK_NODE}
           -DHEADLESS=${dk_headless} -DASSETS=${CMAKE_SOURCE_DIR}/assets -DWORK=${dk_node_work}/${name}
           -DARGS=${args} -DPLAY=${t_PLAY} -DFILTER=${t_FILTER} -DENV=${env} -P ${dk_here}/compare_runs.cmake)
  if(NOT t_TIMEOUT)
    set(t_TIMEOUT 300)
  endif()
  set_tests_properties(web.${name} PROPERTIES LABELS web TIMEOUT ${t_TIMEOUT})
endfunction()

function(dk_expect_test name rc out err)
  list(JOIN ARGN "\\;" args)
  add_test(NAME web.${name} COMMAND ${CMAKE_COMMAND} -DNODE=${DK_NODE} -DHEADLESS=${dk_headless}
           -DWORK=${dk_node_work}/${name} -DARGS=${args} -DRC=${rc} -DOUT=${out} -DERR=${err}
           -P ${dk_here}/expect_run.cmake)
  set_tests_properties(web.${name} PROPERTIES LABELS web TIMEOUT 120)
endfunction()

# Every play, traced (a play's messages and the trace lines both count); a play that says
# `# fixture: stations` on the assets with the stand-in stations (tests/station_fixture).
include(${CMAKE_SOURCE_DIR}/tests/station_fixture/assets.cmake)
dk_station_fixture_assets()
file(GLOB dk_plays CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/plays/*.play)
foreach(play ${dk_plays})
  get_filename_component(name ${play} NAME_WE)
  file(STRINGS ${play} fixture REGEX "^# fixture: stations$")
  if(fixture)
    dk_compare_test(play.${name} PLAY ${play} ARGS --trace ENV DK_ASSETS=${DK_STATION_FIXTURE_ASSETS})
  else()
    dk_compare_test(play.${name} PLAY ${play} ARGS --trace)
  endif()
endforeach()

# A play in a data folder of its own: the settings it leaves there are the same files.
dk_compare_test(play.data_dir PLAY ${CMAKE_SOURCE_DIR}/tests/plays/review_juice_second_visit.play
                ARGS --data-dir <data> --trace)

# Every scene of the game on its own, 600 frames with no input.
file(GLOB dk_scenes CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/scenes/*.json)
list(FILTER dk_scenes EXCLUDE REGEX "/build\\.json$")
foreach(scene ${dk_scenes})
  get_filename_component(name ${scene} NAME_WE)
  dk_compare_test(scene.${name} ARGS --scene ${name} --frames 600 --trace --data-dir <data>)
endforeach()

# The monkey across the whole game (its timing line is the one thing allowed to differ).
dk_compare_test(monkey ARGS --monkey 12345 --events 20000 --trace
                FILTER "monkey: [0-9.]+ s, [0-9]+ events a second, [0-9]+ frames a second\n")

# Plays that fail, and the command line's errors: the same codes and messages.
dk_compare_test(play.failing_check PLAY ${dk_here}/failing_check.play)
dk_compare_test(play.unparsable PLAY ${dk_here}/unparsable.play)
dk_compare_test(play.missing_file ARGS --play ${dk_node_work}/nowhere.play)
dk_compare_test(unknown_scene ARGS --scene NoSuchScene --frames 10 --data-dir <data>)
dk_compare_test(bad_option ARGS --frames soon)
dk_compare_test(help ARGS --help)
dk_compare_test(version ARGS --version)
# The player's language (--lang reads the catalogues the web build compiles too), and the
# note about a language with no texts.
dk_compare_test(play.language PLAY ${CMAKE_SOURCE_DIR}/tests/plays/play_main_menu_first_run.play ARGS --lang de --trace)
dk_compare_test(unknown_language ARGS --lang xx --frames 1 --data-dir <data>)

# The environment reaches the node program as it reaches the desktop's.
dk_compare_test(no_temp_folder PLAY ${dk_here}/failing_check.play ENV TMPDIR=/nonexistent-play-tmp)
dk_compare_test(assets_from_environment ARGS --frames 1 --data-dir <data> ENV DK_ASSETS=${dk_here}/other_assets)
dk_compare_test(frames_and_seconds ARGS --frames 5 --seconds 10 --trace --data-dir <data>)

# What only the node build does: it refuses screenshots, clearly and before running.
dk_expect_test(refuses_screenshot 2 "" "drink-kitchen: --screenshot: screenshots are not available in this build\n"
               --headless --screenshot <work>/menu.png --data-dir <work>)
dk_expect_test(refuses_shot_line 1
               "play: ${dk_here}/shot.play:3: shot menu.png: no screenshot written: screenshots are not available in this build\n"
               "" --play ${dk_here}/shot.play)

# The browser module itself: it loads as a page loads it and runs every scene compiled into it.
set(dk_scene_names)
foreach(scene ${dk_scenes})
  get_filename_component(name ${scene} NAME_WE)
  list(APPEND dk_scene_names ${name})
endforeach()
add_test(NAME web.browser_module COMMAND ${DK_NODE} ${dk_here}/browser_module.mjs ${DK_WEB_DIR} ${dk_scene_names})
set_tests_properties(web.browser_module PROPERTIES LABELS web TIMEOUT 120)
