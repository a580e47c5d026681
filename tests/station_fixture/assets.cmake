# SPDX-License-Identifier: GPL-3.0-or-later
# The game's assets with the stand-in stations of this folder added: a folder of links to the
# real files (edits show at once), the stand-in scenes, and a build list that is the game's with
# the stand-ins appended. Plays that say `# fixture: stations` run on it (tests/plays.cmake,
# tests/node/node_tests.cmake), so the selection screen's pages of stations are played before
# any real station exists. Sets DK_STATION_FIXTURE_ASSETS to the folder.
function(dk_station_fixture_assets)
  set(real ${CMAKE_SOURCE_DIR}/assets)
  set(out ${CMAKE_BINARY_DIR}/station_fixture_assets)
  file(REMOVE_RECURSE ${out})
  file(MAKE_DIRECTORY ${out}/scenes)
  file(GLOB entries RELATIVE ${real} ${real}/*)
  foreach(entry ${entries})
    if(NOT entry STREQUAL "scenes")
      file(CREATE_LINK ${real}/${entry} ${out}/${entry} SYMBOLIC)
    endif()
  endforeach()
  # The scenes and their folders (the pieces), all but the build list.
  file(GLOB scenes CONFIGURE_DEPENDS LIST_DIRECTORIES true ${real}/scenes/*)
  file(GLOB fixtures CONFIGURE_DEPENDS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/scenes/*.json)
  foreach(scene ${scenes} ${fixtures})
    get_filename_component(name ${scene} NAME)
    if(NOT name STREQUAL "build.json")
      file(CREATE_LINK ${scene} ${out}/scenes/${name} SYMBOLIC)
    endif()
  endforeach()
  file(READ ${real}/scenes/build.json list)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${real}/scenes/build.json)
  foreach(scene ${fixtures})
    get_filename_component(name ${scene} NAME_WE)
    string(JSON count LENGTH "${list}")
    string(JSON list SET "${list}" ${count} "\"${name}\"")
  endforeach()
  file(WRITE ${out}/scenes/build.json "${list}\n")
  set(DK_STATION_FIXTURE_ASSETS ${out} PARENT_SCOPE)
endfunction()
