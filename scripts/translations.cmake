# SPDX-License-Identifier: GPL-3.0-or-later
# Translations: po/<lang>.po for every language in po/LINGUAS, compiled with msgfmt into
# ${CMAKE_BINARY_DIR}/locale/<lang>/LC_MESSAGES/drink-kitchen.mo (the layout the program reads
# in the build tree, installed under share/locale). Include it from the top-level CMakeLists.txt
# after src/ and tests/ (it makes the program and the translation tests depend on the
# catalogues).
#
# Defines: target game_translations (part of ALL), DK_LOCALE_DIR, the tool game_texts (see
# scripts/game_texts.cpp), the developer target update-pot (the template from the game's texts,
# then every .po merged with it), install rules and the tests texts.*.
include_guard(GLOBAL)

find_program(DK_MSGFMT msgfmt REQUIRED)
find_program(DK_MSGMERGE msgmerge REQUIRED)
find_program(DK_MSGCMP msgcmp REQUIRED)
find_program(DK_XGETTEXT xgettext REQUIRED)

set(DK_PO_DIR ${CMAKE_SOURCE_DIR}/po)
set(DK_POT ${DK_PO_DIR}/drink-kitchen.pot)
set(DK_LOCALE_DIR ${CMAKE_BINARY_DIR}/locale)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${DK_PO_DIR}/LINGUAS)
file(STRINGS ${DK_PO_DIR}/LINGUAS lines REGEX "^[^#]")
string(REPLACE " " ";" DK_LANGUAGES "${lines}")
list(FILTER DK_LANGUAGES EXCLUDE REGEX "^$")

set(catalogues)
foreach(lang IN LISTS DK_LANGUAGES)
  set(po ${DK_PO_DIR}/${lang}.po)
  set(mo ${DK_LOCALE_DIR}/${lang}/LC_MESSAGES/drink-kitchen.mo)
  add_custom_command(
    OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DK_LOCALE_DIR}/${lang}/LC_MESSAGES
    COMMAND ${DK_MSGFMT} --check -o ${mo} ${po}
    DEPENDS ${po}
    COMMENT "Compiling the ${lang} texts"
    VERBATIM)
  list(APPEND catalogues ${mo})
  install(FILES ${mo} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${lang}/LC_MESSAGES)
  # Every text of the template translated, none fuzzy.
  add_test(NAME texts.${lang}_complete COMMAND ${DK_MSGCMP} ${po} ${DK_POT})
endforeach()

# One catalogue in the other byte order, for the reader's test (msgfmt writes the machine's).
list(GET DK_LANGUAGES 0 first)
set(swapped ${CMAKE_BINARY_DIR}/locale-big-endian/${first}.mo)
add_custom_command(
  OUTPUT ${swapped}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/locale-big-endian
  COMMAND ${DK_MSGFMT} --endianness=big -o ${swapped} ${DK_PO_DIR}/${first}.po
  DEPENDS ${DK_PO_DIR}/${first}.po
  VERBATIM)
add_custom_target(game_translations ALL DEPENDS ${catalogues} ${swapped})

# The menu entry's and the metainfo's texts, as xgettext reads them (msgfmt --desktop and
# --xml put their translations back: packaging/CMakeLists.txt); the template takes them in.
file(GLOB DK_DESKTOP_ENTRIES RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/packaging/*.desktop)
file(GLOB DK_METAINFO_FILES RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/packaging/*.metainfo.xml)
set(DK_DESKTOP_POT ${CMAKE_BINARY_DIR}/packaging-texts.pot)
add_custom_command(
  OUTPUT ${DK_DESKTOP_POT}
  COMMAND ${DK_XGETTEXT} --omit-header -o ${DK_DESKTOP_POT} ${DK_DESKTOP_ENTRIES}
  # The metainfo through our own rules of what in it is text (packaging/its/).
  COMMAND ${DK_XGETTEXT} --omit-header --join-existing --add-comments=TRANSLATORS:
          --its=packaging/its/drink-kitchen-metainfo.its -o ${DK_DESKTOP_POT} ${DK_METAINFO_FILES}
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  DEPENDS ${DK_DESKTOP_ENTRIES} ${DK_METAINFO_FILES} ${CMAKE_SOURCE_DIR}/packaging/its/drink-kitchen-metainfo.its
  COMMENT "Reading the texts of the menu entry and the metainfo"
  VERBATIM)
add_custom_target(desktop_texts ALL DEPENDS ${DK_DESKTOP_POT})

add_executable(game_texts ${CMAKE_CURRENT_LIST_DIR}/game_texts.cpp)
target_link_libraries(game_texts PRIVATE nlohmann_json::nlohmann_json)
add_test(NAME texts.template_matches_game COMMAND game_texts check ${CMAKE_SOURCE_DIR} ${DK_POT} --also ${DK_DESKTOP_POT})

set(merges)
foreach(lang IN LISTS DK_LANGUAGES)
  list(APPEND merges COMMAND ${DK_MSGMERGE} --quiet --update --backup=none ${DK_PO_DIR}/${lang}.po ${DK_POT})
endforeach()
add_custom_target(update-pot
  COMMAND game_texts pot ${CMAKE_SOURCE_DIR} ${DK_POT} --also ${DK_DESKTOP_POT}
  ${merges}
  DEPENDS ${DK_DESKTOP_POT}
  COMMENT "Writing po/drink-kitchen.pot from the game's texts and merging it into every language"
  VERBATIM)

if(TARGET drink-kitchen)
  add_dependencies(drink-kitchen game_translations)
endif()
if(TARGET test_i18n)
  add_dependencies(test_i18n game_translations)
  # The layout test measures texts with the front end's own font cache.
  target_link_libraries(test_i18n PRIVATE PkgConfig::SDL2)
  target_compile_definitions(test_i18n PRIVATE DK_BUILD_LOCALE="${DK_LOCALE_DIR}"
                             DK_BIG_ENDIAN_CATALOGUE="${swapped}" DK_FIRST_LANGUAGE="${first}")
endif()
if(TARGET test_frontend)
  # The grown-ups' corner's shots for a look, in a language of the build's catalogues.
  target_compile_definitions(test_frontend PRIVATE DK_BUILD_LOCALE="${DK_LOCALE_DIR}")
endif()
