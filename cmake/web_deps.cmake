# SPDX-License-Identifier: GPL-3.0-or-later
# What the web build compiles against, made from local files only (no downloads): Box2D built
# from Debian's source package (scripts/setup.sh fetches it into build/deps/), nlohmann-json's
# headers alone, and <coroutine> for a standard library that lacks it. Defines the same target
# names the desktop build gets from find_package, so src/ is the same for both.
include_guard(GLOBAL)

# -O2: the wasm core runs about as fast as the native one. -Os/-Oz save about 40 KB of the
# gzipped module but leave the standard library's small functions uninlined, and run the game
# 5 to 6 times slower (measured on a 20000-event monkey).
set(DK_WEB_OPT -O2 CACHE STRING "Optimisation level of the web build (compile and link)")
add_compile_options(${DK_WEB_OPT})
add_link_options(${DK_WEB_OPT})

file(GLOB dk_box2d_dirs LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/build/deps/box2d-*)
list(SORT dk_box2d_dirs)
list(POP_BACK dk_box2d_dirs dk_box2d_default)
set(DK_BOX2D_SOURCE "${dk_box2d_default}" CACHE PATH "Box2D's source folder (apt-get source box2d)")
if(NOT EXISTS "${DK_BOX2D_SOURCE}/CMakeLists.txt" AND EXISTS "${dk_box2d_default}/CMakeLists.txt")
  # A configure before scripts/setup.sh had fetched the sources cached an empty path.
  set(DK_BOX2D_SOURCE "${dk_box2d_default}" CACHE PATH "Box2D's source folder (apt-get source box2d)" FORCE)
endif()
if(NOT EXISTS "${DK_BOX2D_SOURCE}/CMakeLists.txt")
  message(FATAL_ERROR "No Box2D sources at '${DK_BOX2D_SOURCE}': run scripts/setup.sh (or set DK_BOX2D_SOURCE)")
endif()
set(BOX2D_BUILD_UNIT_TESTS OFF CACHE BOOL "" FORCE)
set(BOX2D_BUILD_TESTBED OFF CACHE BOOL "" FORCE)
set(BOX2D_BUILD_DOCS OFF CACHE BOOL "" FORCE)
add_subdirectory(${DK_BOX2D_SOURCE} ${CMAKE_BINARY_DIR}/deps/box2d EXCLUDE_FROM_ALL SYSTEM)
target_compile_options(box2d PRIVATE -w)  # Debian's sources as they stand: their warnings are not ours
add_library(box2d::box2d ALIAS box2d)

# Only nlohmann's own headers: the rest of /usr/include is the desktop's, not the toolchain's.
find_path(DK_NLOHMANN_DIR nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(dk_nlohmann_include ${CMAKE_BINARY_DIR}/deps/nlohmann-include)
file(MAKE_DIRECTORY ${dk_nlohmann_include})
file(CREATE_LINK ${DK_NLOHMANN_DIR}/nlohmann ${dk_nlohmann_include}/nlohmann SYMBOLIC)
add_library(dk_nlohmann_json INTERFACE)
target_include_directories(dk_nlohmann_json SYSTEM INTERFACE ${dk_nlohmann_include})
add_library(nlohmann_json::nlohmann_json ALIAS dk_nlohmann_json)

# Bad input is reported through exceptions (a broken scene file, a corrupt settings file):
# WebAssembly's own exception handling, smaller and faster than the JavaScript emulation
# (-fexceptions).
set(DK_WEB_EXCEPTIONS -fwasm-exceptions CACHE STRING "How the web build handles C++ exceptions")
add_compile_options(${DK_WEB_EXCEPTIONS})
add_link_options(${DK_WEB_EXCEPTIONS})

include(CheckIncludeFileCXX)
set(CMAKE_REQUIRED_FLAGS -std=c++20)
check_include_file_cxx(coroutine DK_HAVE_COROUTINE)
unset(CMAKE_REQUIRED_FLAGS)
if(NOT DK_HAVE_COROUTINE)
  include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/src/compat)
  add_compile_options(-Wno-deprecated-experimental-coroutine)
endif()
