# SPDX-License-Identifier: GPL-3.0-or-later
# The web build's programs and the folder any static host serves, build/web/ (DK_WEB_DIR):
#   drink-kitchen.js/.wasm            the browser module (ES module, createDrinkKitchen())
#   drink-kitchen-headless.js/.wasm   the headless runs under node, on the real disk
#   index.html, app/, ...             the page, copied from web/
#   assets/scenes, assets/sprites     the game's data (the page fetches the sprites)
include_guard(GLOBAL)

set(DK_WEB_DIR ${CMAKE_SOURCE_DIR}/build/web CACHE PATH "The folder the web build fills, to be served as it stands")

# Programs run by node: the real disk through NODERAWFS, the exit code of main, and the module
# compiled synchronously (node has a fetch() the toolchain's loader would otherwise take for a
# browser's).
set(DK_NODE_LINK_OPTIONS -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0
    -sALLOW_MEMORY_GROWTH=1)

# The build's own tools (the sound writer, the texts checker) run under node at build and test
# time (the toolchain's emulator), on the real disk.
# They are defined later (scripts/), so they are set up once the whole project has been read.
function(dk_node_tools)
  foreach(tool synth_sounds game_texts)
    if(TARGET ${tool})
      target_link_options(${tool} PRIVATE ${DK_NODE_LINK_OPTIONS})
    endif()
  endforeach()
  if(TARGET game_translations)
    add_dependencies(drink-kitchen-headless game_translations)  # its --lang reads them
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL dk_node_tools)

add_executable(drink-kitchen-headless ${CMAKE_SOURCE_DIR}/src/app/headless_main.cpp)
target_link_libraries(drink-kitchen-headless PRIVATE dk_app)
target_link_options(drink-kitchen-headless PRIVATE ${DK_NODE_LINK_OPTIONS}
                    --pre-js ${CMAKE_SOURCE_DIR}/src/app/headless_pre.js)
set_target_properties(drink-kitchen-headless PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${DK_WEB_DIR}
                      LINK_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/headless_pre.js)

# The browser module (src/web/CMakeLists.txt lists its sources). Its scenes are in memory; once
# nothing in it touches files any more (the settings in the page's storage, the clips made in
# the module), DK_WEB_FILESYSTEM=OFF drops the toolchain's file system: 13 KB less gzipped
# JavaScript. Not before: without it, this toolchain turns a file call into a crash.
option(DK_WEB_FILESYSTEM "Give the browser module emscripten's in-memory file system" ON)
target_link_options(drink-kitchen-web PRIVATE -sENVIRONMENT=web,worker -sMODULARIZE=1 -sEXPORT_ES6=1
                    -sEXPORT_NAME=createDrinkKitchen -sALLOW_MEMORY_GROWTH=1
                    $<IF:$<BOOL:${DK_WEB_FILESYSTEM}>,-sFILESYSTEM=1,-sFILESYSTEM=0>
                    "-sEXPORTED_FUNCTIONS=['_malloc','_free']"
                    "-sEXPORTED_RUNTIME_METHODS=['ccall','cwrap','UTF8ToString','stringToUTF8','lengthBytesUTF8']")
set_target_properties(drink-kitchen-web PROPERTIES OUTPUT_NAME drink-kitchen RUNTIME_OUTPUT_DIRECTORY ${DK_WEB_DIR})

# Each scene's pictures, by the game's own rule, for the page to fetch ahead
# (scripts/scene_pictures.cpp; run under node at build time).
add_executable(scene_pictures ${CMAKE_SOURCE_DIR}/scripts/scene_pictures.cpp)
target_link_libraries(scene_pictures PRIVATE dk_app)
target_link_options(scene_pictures PRIVATE ${DK_NODE_LINK_OPTIONS})
set(DK_SCENE_PICTURES ${CMAKE_BINARY_DIR}/scene_pictures.json)
file(GLOB_RECURSE dk_scene_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/scenes/*.json)  # with the pieces
add_custom_command(OUTPUT ${DK_SCENE_PICTURES}
  COMMAND scene_pictures ${CMAKE_SOURCE_DIR}/assets ${DK_SCENE_PICTURES}
  DEPENDS scene_pictures ${dk_scene_files}
  COMMENT "The pictures of each scene"
  VERBATIM)
add_custom_target(dk_scene_pictures ALL DEPENDS ${DK_SCENE_PICTURES})

# The page and the data, copied file by file (a changed file is copied again, nothing else).
file(GLOB_RECURSE dk_web_page CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/web ${CMAKE_SOURCE_DIR}/web/*)
list(REMOVE_ITEM dk_web_page sw.js index.html)   # made from web/ by dk_web_sw (cmake/web_page.cmake)
file(GLOB_RECURSE dk_web_data CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
     ${CMAKE_SOURCE_DIR}/assets/scenes/*.json ${CMAKE_SOURCE_DIR}/assets/sprites/*.svg)
set(dk_web_copies)
foreach(rel IN LISTS dk_web_page)
  list(APPEND dk_web_copies ${CMAKE_SOURCE_DIR}/web/${rel} ${DK_WEB_DIR}/${rel})
endforeach()
foreach(rel IN LISTS dk_web_data)
  list(APPEND dk_web_copies ${CMAKE_SOURCE_DIR}/${rel} ${DK_WEB_DIR}/${rel})
endforeach()
# The privacy policy's own copy, beside the page (the desktop game shows it offline).
list(APPEND dk_web_copies ${CMAKE_SOURCE_DIR}/packaging/privacy-policy.txt ${DK_WEB_DIR}/privacy-policy.txt)
set(dk_web_outputs)
while(dk_web_copies)
  list(POP_FRONT dk_web_copies from to)
  add_custom_command(OUTPUT ${to} COMMAND ${CMAKE_COMMAND} -E copy ${from} ${to} DEPENDS ${from} VERBATIM)
  list(APPEND dk_web_outputs ${to})
endwhile()
add_custom_target(web_files ALL DEPENDS ${dk_web_outputs} COMMENT "Copying the page and the game's data into ${DK_WEB_DIR}")

# The icons, the font subset and, after everything else, the service worker.
include(${CMAKE_SOURCE_DIR}/cmake/web_page.cmake)
dk_web_page(OUT ${DK_WEB_DIR} PICTURES ${DK_SCENE_PICTURES}
            AFTER web_files drink-kitchen-web drink-kitchen-headless dk_scene_pictures)

if(EXISTS ${CMAKE_SOURCE_DIR}/tests/node/node_tests.cmake)
  include(${CMAKE_SOURCE_DIR}/tests/node/node_tests.cmake)
endif()
if(EXISTS ${CMAKE_SOURCE_DIR}/tests/web/browser_tests.cmake)
  include(${CMAKE_SOURCE_DIR}/tests/web/browser_tests.cmake)
endif()

# The archive to upload (web-release).
include(${CMAKE_SOURCE_DIR}/cmake/web_release.cmake)
