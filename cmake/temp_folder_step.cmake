# SPDX-License-Identifier: GPL-3.0-or-later
# One side of the temporary folder's check (cmake/temp_folder_check.cmake):
#   cmake -DDIR=<folder> -DRECORD=<file> -DSTEP=before|after -P temp_folder_step.cmake
# before: writes down what of ours is in DIR; after: fails naming what of ours is there now and
# was not before.
file(MAKE_DIRECTORY ${DIR})
file(GLOB ours LIST_DIRECTORIES true RELATIVE ${DIR} ${DIR}/drink-kitchen-play-* ${DIR}/dk-*)
list(SORT ours)
if(STEP STREQUAL "before")
  file(WRITE ${RECORD} "${ours}")
  return()
endif()
set(before "")
if(EXISTS ${RECORD})
  file(READ ${RECORD} before)
endif()
set(left ${ours})
if(before)
  list(REMOVE_ITEM left ${before})
endif()
if(left)
  list(JOIN left "\n  " names)
  message(FATAL_ERROR "the tests left these in ${DIR}:\n  ${names}")
endif()
list(LENGTH ours n)
message(STATUS "nothing left in ${DIR} (${n} of ours were there before the run)")
