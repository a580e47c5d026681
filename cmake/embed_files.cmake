# SPDX-License-Identifier: GPL-3.0-or-later
# Writes a C++ source that adds files to a dk::MemoryAssets, as string literals compiled into
# the program (the browser module reads its scenes this way: no file system, no request).
#   cmake -DBASE=<folder> -DPATTERN=<glob under it>[,<glob>...] -DOUTPUT=<file.cpp>
#         -DFUNCTION=<name> -DHEADER=<include> -P embed_files.cmake
string(REPLACE "," ";" patterns "${PATTERN}")
set(files)
foreach(pattern IN LISTS patterns)
  file(GLOB matched RELATIVE ${BASE} ${BASE}/${pattern})
  list(APPEND files ${matched})
endforeach()
list(SORT files)
set(out "// Made by cmake/embed_files.cmake from ${PATTERN} at build time; not to be edited.\n")
string(APPEND out "#include \"${HEADER}\"\n\nnamespace dk {\n\nvoid ${FUNCTION}(MemoryAssets& assets) {\n")
foreach(rel IN LISTS files)
  file(READ ${BASE}/${rel} text)
  string(FIND "${text}" ")dkfile\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${rel} holds the literal's end marker )dkfile\"")
  endif()
  string(APPEND out "    assets.files[\"${rel}\"] = R\"dkfile(${text})dkfile\";\n")
endforeach()
string(APPEND out "}\n\n}  // namespace dk\n")
file(WRITE ${OUTPUT} "${out}")
