# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the desktop program and the node headless program on the same arguments, one after the
# other in the same fresh working folder, and fails unless their exit codes, stdout and stderr
# are the same bytes.
#   cmake -DDESKTOP=<drink-kitchen> -DNODE=<node> -DHEADLESS=<drink-kitchen-headless.js>
#         -DASSETS=<assets> -DWORK=<folder> -DARGS=<a;b;c> [-DPLAY=<file>] [-DFILTER=<regex>]
#         [-DENV=<VAR=value;...>]
#         -P compare_runs.cmake
# PLAY: a play script whose `shot` lines are made comments (the node build takes no
# screenshots; line numbers stay), passed as --play <copy> before ARGS. FILTER: lines matching
# it are dropped from stdout before comparing (the monkey's timing line). <data> in ARGS is a
# data folder emptied before each run; what the runs leave in it must be the same bytes too.
# ENV: variables both runs are started with (after the assets folder each is given).
if(NOT EXISTS "${DESKTOP}")
  message(FATAL_ERROR "No desktop program at ${DESKTOP}: build it first (cmake --build --preset release)")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(args ${ARGS})
if(PLAY)
  file(READ ${PLAY} text)
  string(REGEX REPLACE "(^|\n)([ \t]*)shot " "\\1\\2# shot " text "${text}")
  get_filename_component(name ${PLAY} NAME)
  file(WRITE ${WORK}/${name} "${text}")
  list(PREPEND args --play ${WORK}/${name})
endif()
list(TRANSFORM args REPLACE "^<data>$" "${WORK}/data")

function(run_one label)
  file(REMOVE_RECURSE ${WORK}/data)
  file(MAKE_DIRECTORY ${WORK}/data)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(FILTER)
    string(REGEX REPLACE "${FILTER}" "" out "${out}")
  endif()
  file(GLOB_RECURSE saved RELATIVE ${WORK}/data ${WORK}/data/*)
  list(SORT saved)
  set(data "")
  foreach(f IN LISTS saved)
    file(READ ${WORK}/data/${f} text)
    string(APPEND data "== ${f}\n${text}\n")
  endforeach()
  set(${label}_data "${data}" PARENT_SCOPE)
  set(${label}_rc "${rc}" PARENT_SCOPE)
  set(${label}_out "${out}" PARENT_SCOPE)
  set(${label}_err "${err}" PARENT_SCOPE)
endfunction()

# The desktop reads the source tree's assets; the node program finds its copies beside itself.
run_one(desktop ${CMAKE_COMMAND} -E env DK_ASSETS=${ASSETS} ${ENV} ${DESKTOP} --headless ${args})
run_one(node ${CMAKE_COMMAND} -E env --unset=DK_ASSETS ${ENV} ${NODE} ${HEADLESS} --headless ${args})

set(failed "")
foreach(part rc out err data)
  if(NOT "${desktop_${part}}" STREQUAL "${node_${part}}")
    file(WRITE ${WORK}/desktop.${part} "${desktop_${part}}")
    file(WRITE ${WORK}/node.${part} "${node_${part}}")
    execute_process(COMMAND diff -u ${WORK}/desktop.${part} ${WORK}/node.${part} OUTPUT_VARIABLE d)
    string(SUBSTRING "${d}" 0 3000 d)
    string(APPEND failed "${part} differs:\n${d}\n")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "desktop and node runs of '${args}' differ\n${failed}")
endif()
string(LENGTH "${desktop_out}" n)
message(STATUS "same exit code (${desktop_rc}), stdout (${n} bytes) and stderr")
