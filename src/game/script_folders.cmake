# SPDX-License-Identifier: GPL-3.0-or-later
# Finds the game's folders of scripts: every folder of src/ that holds a register_<folder>.cpp
# (with its one DK_REGISTER_SCRIPTS(<folder>) line). Sets, in the caller's scope,
#   DK_SCRIPT_FOLDERS    the folder names, sorted
#   DK_GAME_SOURCES      every .cpp of those folders, and the generated table
# and writes ${CMAKE_CURRENT_BINARY_DIR}/generated/registered_folders.cpp, whose
# registerAllScripts() calls every folder's registration. A folder added, removed or renamed
# is seen at the next build (the globs are CONFIGURE_DEPENDS, and so is every register file).
# What cannot be made right here stops the configure with a message saying what to do.
function(dk_find_script_folders src)
  file(GLOB register_files CONFIGURE_DEPENDS ${src}/*/register_*.cpp)
  set(folders "")
  set(sources "")
  foreach(file ${register_files})
    get_filename_component(dir ${file} DIRECTORY)
    get_filename_component(folder ${dir} NAME)
    get_filename_component(base ${file} NAME)
    file(RELATIVE_PATH rel ${src} ${file})
    if(NOT base STREQUAL "register_${folder}.cpp")
      message(FATAL_ERROR "src/${rel}: a folder registers its scripts in one file, register_${folder}.cpp "
                          "(move these registrations there)")
    endif()
    if(NOT folder MATCHES "^[a-z][a-z0-9_]*$")
      message(FATAL_ERROR "src/${rel}: a folder of scripts is named in lower case letters, digits and _")
    endif()
    file(STRINGS ${file} lines REGEX "^DK_REGISTER_SCRIPTS\\(")
    list(LENGTH lines count)
    if(NOT count EQUAL 1 OR NOT lines MATCHES "^DK_REGISTER_SCRIPTS\\(${folder}\\)")
      message(FATAL_ERROR "src/${rel}: expected one DK_REGISTER_SCRIPTS(${folder}) at the start of a line "
                          "(found ${count}: '${lines}')")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    list(APPEND folders ${folder})
    file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${folder_sources})
  endforeach()
  list(SORT folders)
  if(NOT folders)
    message(FATAL_ERROR "no folder of src/ holds a register_<folder>.cpp: the game would have no scripts")
  endif()

  # A registration anywhere else would never be called.
  file(GLOB_RECURSE all_sources ${src}/*.cpp)
  foreach(file ${all_sources})
    list(FIND sources ${file} known)
    get_filename_component(base ${file} NAME)
    if(known EQUAL -1 OR NOT base MATCHES "^register_")
      file(STRINGS ${file} stray REGEX "^DK_REGISTER_SCRIPTS\\(")
      if(stray)
        file(RELATIVE_PATH rel ${src} ${file})
        message(FATAL_ERROR "src/${rel}: DK_REGISTER_SCRIPTS belongs in the register_<folder>.cpp of a "
                            "folder of src/; here it would never be called")
      endif()
    endif()
  endforeach()

  set(declarations "")
  set(rows "")
  foreach(folder ${folders})
    string(APPEND declarations "void DK_SCRIPT_FOLDER_FUNCTION(${folder})(ScriptRegistry& registry);\n")
    string(APPEND rows "        {\"${folder}\", &DK_SCRIPT_FOLDER_FUNCTION(${folder})},\n")
  endforeach()
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/generated/registered_folders.cpp)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/registered_folders.cpp.in ${generated} @ONLY)
  list(APPEND sources ${generated})
  set(DK_SCRIPT_FOLDERS ${folders} PARENT_SCOPE)
  set(DK_GAME_SOURCES ${sources} PARENT_SCOPE)
endfunction()
