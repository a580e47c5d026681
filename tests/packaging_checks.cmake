# SPDX-License-Identifier: GPL-3.0-or-later
# What a desktop and a distribution check on the installed game, and the licence lines.
find_package(Python3 COMPONENTS Interpreter)
if(TARGET drink-kitchen)
  # An install into a scratch prefix, through the validators a software centre and a menu use.
  add_test(NAME packaging.installed_files_validate
           COMMAND ${CMAKE_SOURCE_DIR}/scripts/check_packaging.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(packaging.installed_files_validate PROPERTIES LABELS packaging TIMEOUT 120)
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
