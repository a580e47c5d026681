# SPDX-License-Identifier: GPL-3.0-or-later
# What the web page needs made at build time, in the served folder: the home-screen icons
# (rasterised from packaging/drink-kitchen.svg), the font subset and, last, the service worker
# listing every served file, and the precompressed copies of the text files and the module.
# index.html is made from web/index.html with the loading picture written in. The steps are
# scripts/web_page.py's; web/'s other files (the manifest, app/) are copied as they are by the
# web build.
#
#   include(cmake/web_page.cmake)
#   dk_web_page(OUT ${CMAKE_SOURCE_DIR}/build/web PICTURES <scene_pictures.json>
#               AFTER <every other target writing into OUT or PICTURES>)
#
# Defines the targets dk_web_page (icons and font; part of ALL) and dk_web_sw
# (the service worker, made on every build after dk_web_page and the AFTER targets, because
# it lists and hashes what they wrote). Whatever copies web/ into OUT leaves index.html and
# sw.js to dk_web_sw.
include_guard(GLOBAL)
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH DK_PAGE_ROOT)

# Debian's python: the one python3-fonttools and python3-brotli are installed for.
find_program(DK_PAGE_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_program(DK_PAGE_RSVG NAMES rsvg-convert PATHS /usr/bin NO_CMAKE_FIND_ROOT_PATH REQUIRED)

function(dk_web_page)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "OUT;PICTURES" "AFTER")
  if(NOT arg_OUT)
    message(FATAL_ERROR "dk_web_page: OUT (the served folder) is missing")
  endif()
  set(out ${arg_OUT})
  set(tool ${DK_PAGE_ROOT}/scripts/web_page.py)

  # The font holds the characters of every text: scenes, the C++ sources, translations.
  file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS
       ${DK_PAGE_ROOT}/assets/scenes/*.json ${DK_PAGE_ROOT}/src/*.cpp ${DK_PAGE_ROOT}/src/*.h
       ${DK_PAGE_ROOT}/po/*.po)
  set(fonts ${out}/fonts/DejaVuSans.woff2 ${out}/fonts/DejaVuSans-Bold.woff2 ${out}/fonts/DejaVuSans-vi.woff2
            ${out}/fonts/DejaVuSans-Bold-vi.woff2)
  add_custom_command(
    OUTPUT ${fonts}
    COMMAND ${DK_PAGE_PYTHON} ${tool} font --source-dir ${DK_PAGE_ROOT} --out ${out}/fonts
            --list ${CMAKE_CURRENT_BINARY_DIR}/web_font_characters.txt
    DEPENDS ${tool} ${DK_PAGE_ROOT}/scripts/cut_fonts.py ${text_sources}
    COMMENT "Font subset for the game's texts"
    VERBATIM)

  set(icons ${out}/icons/icon-192.png ${out}/icons/icon-512.png ${out}/icons/icon-maskable-512.png
            ${out}/icons/apple-touch-icon.png)
  add_custom_command(
    OUTPUT ${icons}
    COMMAND ${DK_PAGE_PYTHON} ${tool} icons --svg ${DK_PAGE_ROOT}/packaging/drink-kitchen.svg
            --out ${out}/icons --rasteriser ${DK_PAGE_RSVG}
    DEPENDS ${tool} ${DK_PAGE_ROOT}/packaging/drink-kitchen.svg
    COMMENT "Home-screen icons"
    VERBATIM)

  # The scripts' own fonts, fetched only for their languages.
  file(GLOB script_fonts CONFIGURE_DEPENDS ${DK_PAGE_ROOT}/assets/fonts/*.ttf ${DK_PAGE_ROOT}/assets/fonts/*.otf)
  set(script_woff2)
  foreach(f ${script_fonts})
    get_filename_component(stem ${f} NAME_WE)
    list(APPEND script_woff2 ${out}/fonts/scripts/${stem}.woff2)
  endforeach()
  add_custom_command(
    OUTPUT ${script_woff2}
    COMMAND ${DK_PAGE_PYTHON} ${tool} script-fonts --fonts ${DK_PAGE_ROOT}/assets/fonts --out ${out}/fonts/scripts
    DEPENDS ${tool} ${script_fonts}
    COMMENT "The scripts' fonts for the page"
    VERBATIM)

  add_custom_target(dk_web_page ALL DEPENDS ${fonts} ${icons} ${script_woff2})

  # Runs every build (it only hashes files) and rewrites sw.js only when the list or a file
  # changed, so an unchanged build serves the same version. Then the precompressed copies a
  # server sends (x.br, x.gz), made again only for files newer than their copies.
  set(art assets/sprites/shell/loading_mascot.svg)
  add_custom_target(dk_web_sw ALL
    COMMAND ${DK_PAGE_PYTHON} ${tool} page --template ${DK_PAGE_ROOT}/web/index.html --art ${DK_PAGE_ROOT}/${art}
            --art-name ${art} --module ${out}/drink-kitchen.wasm --pictures ${arg_PICTURES} --out ${out}/index.html
    COMMAND ${DK_PAGE_PYTHON} ${tool} sw --root ${out} --template ${DK_PAGE_ROOT}/web/sw.js
    COMMAND ${DK_PAGE_PYTHON} ${tool} compress --root ${out}
    DEPENDS ${tool} ${DK_PAGE_ROOT}/web/sw.js ${DK_PAGE_ROOT}/web/index.html ${DK_PAGE_ROOT}/${art}
    COMMENT "The page, its service worker and the precompressed copies for ${out}"
    VERBATIM)
  add_dependencies(dk_web_sw dk_web_page)
  foreach(t IN LISTS arg_AFTER)
    add_dependencies(dk_web_sw ${t})
  endforeach()
endfunction()
