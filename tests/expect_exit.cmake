# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a program and checks both how it ended and what it said (ctest's own properties check
# one or the other). Called as
#   cmake -DPROGRAM=exe "-DARGS=a|b|c" -DEXIT=2 "-DSAYS=regex" -P expect_exit.cmake
# A program still running after a minute fails, as a run that never ends.
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND "${PROGRAM}" ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 60)
if(NOT "${rc}" STREQUAL "${EXIT}")
  message(FATAL_ERROR "expected exit ${EXIT}, got '${rc}'; output:\n${out}")
endif()
if(NOT out MATCHES "${SAYS}")
  message(FATAL_ERROR "expected output matching '${SAYS}'; output:\n${out}")
endif()
