# SPDX-License-Identifier: GPL-3.0-or-later
# What a desktop and a distribution check on the installed game, and the licence lines.
find_package(Python3 COMPONENTS Interpreter)
if(TARGET drink-kitchen)
  # An install into a scratch prefix, through the validators a software centre and a menu use.
  add_test(NAME packaging.installed_files_validate
           COMMAND ${CMAKE_SOURCE_DIR}/scripts/check_packaging.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(packaging.installed_files_validate PROPERTIES LABELS packaging TIMEOUT 120)
  # What ./play installs (scripts/setup.sh play) against what the game's build really uses.
  if(CMAKE_GENERATOR MATCHES "Ninja" AND Python3_Interpreter_FOUND)
    add_test(NAME packaging.play_packages_match_the_build
             COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check_play_packages.py ${CMAKE_BINARY_DIR} drink-kitchen)
    set_tests_properties(packaging.play_packages_match_the_build PROPERTIES LABELS packaging)
  endif()
  # A checkout copied with its build folder configures that folder again (scripts/configure.sh).
  if(NOT DK_SANITIZE)
    add_test(NAME packaging.moved_checkout_reconfigures COMMAND ${CMAKE_SOURCE_DIR}/scripts/check_moved_checkout.sh ${CMAKE_BINARY_DIR})
    set_tests_properties(packaging.moved_checkout_reconfigures PROPERTIES LABELS packaging TIMEOUT 120)
  endif()
endif()

# The Debian package (debian/): built from a clean copy of the checkout, linted, installed into
# a throwaway root, run from there and removed (scripts/check_deb.sh). It compiles the game
# once more, so it takes two cores for itself, and only the release build runs it (the
# sanitizer build's tests would only build the same package again).
find_program(DK_DPKG_BUILDPACKAGE dpkg-buildpackage)
find_program(DK_LINTIAN lintian)
if(DK_SANITIZE OR NOT CMAKE_BUILD_TYPE STREQUAL "Release")
  # not this build's test
elseif(DK_DPKG_BUILDPACKAGE AND DK_LINTIAN AND EXISTS /usr/share/perl5/Debian/Debhelper/Buildsystem/cmake.pm)
  add_test(NAME packaging.debian_package COMMAND ${CMAKE_SOURCE_DIR}/scripts/check_deb.sh ${CMAKE_BINARY_DIR}/deb)
  set_tests_properties(packaging.debian_package PROPERTIES LABELS packaging TIMEOUT 900 PROCESSORS 2)
else()
  message(WARNING "dpkg-buildpackage, debhelper or lintian missing: the Debian package is not tested (scripts/setup.sh installs them)")
endif()
if(Python3_Interpreter_FOUND)
  # Every source, script, CMake file and SVG names its licence (scripts/add_spdx_headers.py adds
  # the missing lines).
  add_test(NAME licence.every_file_has_its_spdx_line
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/add_spdx_headers.py --check ${CMAKE_SOURCE_DIR})
  add_test(NAME licence.add_spdx_headers_script
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/licence/add_spdx_headers_test.py)
  set_tests_properties(licence.every_file_has_its_spdx_line licence.add_spdx_headers_script PROPERTIES LABELS licence)
endif()

# Every C++ file is laid out as .clang-format says (scripts/format.sh lays them out).
find_program(DK_CLANG_FORMAT NAMES clang-format-14 clang-format)
if(DK_CLANG_FORMAT)
  add_test(NAME style.clang_format COMMAND ${CMAKE_SOURCE_DIR}/scripts/format.sh --check)
  set_tests_properties(style.clang_format PROPERTIES LABELS style)
else()
  message(WARNING "clang-format not found: the layout check is skipped (scripts/setup.sh installs it)")
endif()

if(TARGET drink-kitchen)
  # The whole program moves an old config.json from the data folder to the config folder once,
  # and a relative XDG_CONFIG_HOME is ignored for ~/.config.
  set(DK_XDG_ROOT ${CMAKE_CURRENT_BINARY_DIR}/xdg-move)
  add_test(NAME config.moves_to_the_xdg_config_folder
           COMMAND sh -c "rm -rf '${DK_XDG_ROOT}' && mkdir -p '${DK_XDG_ROOT}/data/drink-kitchen' '${DK_XDG_ROOT}/home' &&
                          printf '{\"window\": \"windowed\", \"ads\": \"off\"}' > '${DK_XDG_ROOT}/data/drink-kitchen/config.json' &&
                          cd '${DK_XDG_ROOT}' &&
                          HOME='${DK_XDG_ROOT}/home' XDG_DATA_HOME='${DK_XDG_ROOT}/data' XDG_CONFIG_HOME=relative/config '$<TARGET_FILE:drink-kitchen>' --headless --frames 2 &&
                          grep -q '\"off\"' '${DK_XDG_ROOT}/home/.config/drink-kitchen/config.json' &&
                          test ! -e '${DK_XDG_ROOT}/data/drink-kitchen/config.json' &&
                          test ! -e '${DK_XDG_ROOT}/relative'")
  set_tests_properties(config.moves_to_the_xdg_config_folder PROPERTIES ENVIRONMENT "DK_ASSETS=${CMAKE_SOURCE_DIR}/assets")
endif()
