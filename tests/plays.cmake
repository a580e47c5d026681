# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end runs of the real game, headless: every tests/plays/*.play as its own test (plays
# added later are picked up at the next build), and the monkey with a fixed seed.
if(NOT TARGET drink-kitchen)
  return()
endif()

# The play-language tests drive the runner itself, which lives in the program's library.
if(TARGET test_play)
  target_link_libraries(test_play PRIVATE dk_app)
endif()

file(GLOB DK_PLAYS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/plays/*.play)
set(DK_PLAY_OUT ${CMAKE_CURRENT_BINARY_DIR}/plays)
file(MAKE_DIRECTORY ${DK_PLAY_OUT})
# A play with the line `# fixture: stations` runs on the game's assets with the stand-in
# stations of tests/station_fixture added.
include(${CMAKE_CURRENT_SOURCE_DIR}/station_fixture/assets.cmake)
dk_station_fixture_assets()
foreach(play ${DK_PLAYS})
  get_filename_component(name ${play} NAME_WE)
  set(assets ${CMAKE_SOURCE_DIR}/assets)
  file(STRINGS ${play} fixture REGEX "^# fixture: stations$")
  if(fixture)
    set(assets ${DK_STATION_FIXTURE_ASSETS})
  endif()
  add_test(NAME play.${name} COMMAND drink-kitchen --headless --play ${play})
  # Relative `shot` files land in the build tree.
  set_tests_properties(play.${name} PROPERTIES WORKING_DIRECTORY ${DK_PLAY_OUT} TIMEOUT 300
                       ENVIRONMENT "DK_ASSETS=${assets}")
endforeach()

# tests/plays/kiosk/*.play run as a classroom would: --kiosk.
file(GLOB DK_KIOSK_PLAYS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/plays/kiosk/*.play)
foreach(play ${DK_KIOSK_PLAYS})
  get_filename_component(name ${play} NAME_WE)
  add_test(NAME play.kiosk.${name} COMMAND drink-kitchen --headless --kiosk --play ${play})
  set_tests_properties(play.kiosk.${name} PROPERTIES WORKING_DIRECTORY ${DK_PLAY_OUT} TIMEOUT 300
                       ENVIRONMENT "DK_ASSETS=${CMAKE_SOURCE_DIR}/assets")
endforeach()

add_test(NAME monkey COMMAND drink-kitchen --headless --monkey 12345 --events 20000)
set_tests_properties(monkey PROPERTIES TIMEOUT 600 ENVIRONMENT "DK_ASSETS=${CMAKE_SOURCE_DIR}/assets")

# A play never falls back on the player's own settings folder.
add_test(NAME play.no_temp_folder COMMAND drink-kitchen --headless --play ${CMAKE_CURRENT_SOURCE_DIR}/plays/review_play_selection.play)
set_tests_properties(play.no_temp_folder PROPERTIES
                     ENVIRONMENT "DK_ASSETS=${CMAKE_SOURCE_DIR}/assets;TMPDIR=/nonexistent-play-tmp"
                     PASS_REGULAR_EXPRESSION "cannot make a temporary data folder")
