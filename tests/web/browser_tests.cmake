# SPDX-License-Identifier: GPL-3.0-or-later
# The page in headless Chromium (tests labelled `web`), one test a tests/web/*.test.mjs file:
# served from DK_WEB_DIR by the tests' own server, compared with the desktop program's
# screenshots (DK_DESKTOP_PROGRAM; ./test builds the release preset first). The driver comes
# from tests/web/node_modules (scripts/setup.sh runs npm ci there); the browser from $CHROMIUM
# or PATH.
set(DK_DESKTOP_PROGRAM ${CMAKE_SOURCE_DIR}/build/release/src/app/drink-kitchen CACHE FILEPATH
    "The desktop program the web build is compared with")
find_program(DK_NODE NAMES node nodejs NO_CMAKE_FIND_ROOT_PATH REQUIRED)

file(GLOB dk_browser_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.test.mjs)
foreach(file ${dk_browser_tests})
  get_filename_component(name ${file} NAME)
  string(REPLACE ".test.mjs" "" name ${name})
  add_test(NAME web.page.${name} COMMAND ${DK_NODE} ${file})
  set_tests_properties(web.page.${name} PROPERTIES LABELS web TIMEOUT 600
                       ENVIRONMENT "DK_WEB_ROOT=${DK_WEB_DIR};DK_DESKTOP=${DK_DESKTOP_PROGRAM};DK_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endforeach()

# The page's build steps themselves (scripts/web_page.py) and its server (scripts/serve_web.py)
# on small made-up trees.
add_test(NAME web.page.build_steps COMMAND ${DK_PAGE_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/web_page_test.py)
add_test(NAME web.page.server COMMAND ${DK_PAGE_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/serve_web_test.py)
set_tests_properties(web.page.build_steps web.page.server PROPERTIES LABELS web TIMEOUT 120)
