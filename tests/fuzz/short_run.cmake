# SPDX-License-Identifier: GPL-3.0-or-later
# One short fuzz run of a fixed number of executions, from a fresh corpus folder (libFuzzer
# writes what it finds into its first folder; the seeds after it are only read):
#   cmake -DFUZZER=exe -DRUNS=n "-DFLAGS=a|b" -DCORPUS=dir "-DSEEDS=d1|d2" -P short_run.cmake
string(REPLACE "|" ";" flags "${FLAGS}")
string(REPLACE "|" ";" seeds "${SEEDS}")
file(REMOVE_RECURSE ${CORPUS})
file(MAKE_DIRECTORY ${CORPUS})
get_filename_component(crashes ${CORPUS} DIRECTORY)
execute_process(COMMAND ${FUZZER} -runs=${RUNS} ${flags} -artifact_prefix=${crashes}/ ${CORPUS} ${seeds}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${rc}); the input that broke it is in ${crashes}/")
endif()
