# SPDX-License-Identifier: GPL-3.0-or-later
# Every test of a build runs with a temporary folder of the build's own (TMPDIR=<build>/test-tmp),
# and a check around the whole run, temp_folder.before and temp_folder.after (a ctest fixture
# every test requires, so they come first and last, with -j too), fails when the tests left
# anything of ours in it: a name starting with drink-kitchen-play- or dk-. The folder is the
# build's own, so what other programs or other test runs on a shared machine put in /tmp never
# counts. Include after enable_testing(); a folder that adds tests calls
# dk_tests_use_temp_folder() (this one does), and tests of gtest_discover_tests are given
# ${DK_TEMP_TEST_PROPERTIES}.
include_guard(GLOBAL)

set(DK_TEST_TMPDIR ${CMAKE_BINARY_DIR}/test-tmp)
set(DK_TEMP_FIXTURE dk_temp_folder)
set(DK_TEMP_TEST_PROPERTIES ENVIRONMENT_MODIFICATION "TMPDIR=set:${DK_TEST_TMPDIR}" FIXTURES_REQUIRED ${DK_TEMP_FIXTURE})
file(MAKE_DIRECTORY ${DK_TEST_TMPDIR})

foreach(step before after)
  add_test(NAME temp_folder.${step}
           COMMAND ${CMAKE_COMMAND} -DDIR=${DK_TEST_TMPDIR} -DRECORD=${CMAKE_BINARY_DIR}/test-tmp.before -DSTEP=${step}
                   -P ${CMAKE_CURRENT_LIST_DIR}/temp_folder_step.cmake)
endforeach()
set_tests_properties(temp_folder.before PROPERTIES FIXTURES_SETUP ${DK_TEMP_FIXTURE})
set_tests_properties(temp_folder.after PROPERTIES FIXTURES_CLEANUP ${DK_TEMP_FIXTURE})

# At the end of the calling folder: its tests run with that TMPDIR (unless a test sets one of
# its own) and require the check.
function(dk_tests_use_temp_folder)
  cmake_language(DEFER CALL dk_give_tests_the_temp_folder)
endfunction()

function(dk_give_tests_the_temp_folder)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(t ${tests})
    if(t MATCHES "^temp_folder\\.")
      continue()
    endif()
    get_test_property(${t} ENVIRONMENT env)
    if(NOT env MATCHES "TMPDIR=")
      set_property(TEST ${t} APPEND PROPERTY ENVIRONMENT_MODIFICATION "TMPDIR=set:${DK_TEST_TMPDIR}")
    endif()
    set_property(TEST ${t} APPEND PROPERTY FIXTURES_REQUIRED ${DK_TEMP_FIXTURE})
  endforeach()
endfunction()

dk_tests_use_temp_folder()
