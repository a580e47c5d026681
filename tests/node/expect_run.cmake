# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the node headless program once and fails unless it exits with RC and its stdout and
# stderr are exactly OUT and ERR (what the node build does where it differs from the desktop).
#   cmake -DNODE=<node> -DHEADLESS=<js> -DWORK=<folder> -DARGS=<a;b> -DRC=<n>
#         -DOUT=<text> -DERR=<text> -P expect_run.cmake
# <work> in ARGS, OUT or ERR stands for WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(args ${ARGS})
list(TRANSFORM args REPLACE "<work>" "${WORK}")
string(REPLACE "<work>" "${WORK}" OUT "${OUT}")
string(REPLACE "<work>" "${WORK}" ERR "${ERR}")
execute_process(COMMAND ${NODE} ${HEADLESS} ${args} WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(failed "")
foreach(part rc out err)
  string(TOUPPER ${part} want)
  if(NOT "${${part}}" STREQUAL "${${want}}")
    string(APPEND failed "${part}: expected [${${want}}]\n    found [${${part}}]\n")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "node run of '${args}':\n${failed}")
endif()
