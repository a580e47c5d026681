# SPDX-License-Identifier: GPL-3.0-or-later
# `cmake --build --preset web --target web-release`: the built web version (DK_WEB_DIR) as a
# dated archive with its checksum, in build/web-release/, ready to upload (README: Hosting).
include_guard(GLOBAL)
set(DK_WEB_RELEASE_DIR ${CMAKE_SOURCE_DIR}/build/web-release CACHE PATH "Where web-release puts the archive and its checksum")
add_custom_target(web-release
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/web_release.sh ${DK_WEB_DIR} ${DK_WEB_RELEASE_DIR} ${PROJECT_VERSION}
  COMMENT "Packing ${DK_WEB_DIR} for upload"
  VERBATIM)
# After everything that writes into the folder: the service worker comes last of all.
add_dependencies(web-release dk_web_sw)

# The archive holds the served folder as it is, and its checksum file checks it.
add_test(NAME web.release_archive
         COMMAND sh -c "out=$(mktemp -d) && trap 'rm -rf \"$out\"' EXIT &&
                        SOURCE_DATE_EPOCH=1798200000 '${CMAKE_SOURCE_DIR}/scripts/web_release.sh' '${DK_WEB_DIR}' \"$out\" ${PROJECT_VERSION} >/dev/null &&
                        cd \"$out\" && sha256sum --quiet -c drink-kitchen-web-${PROJECT_VERSION}-20261225.tar.gz.sha256 &&
                        tar -tzf drink-kitchen-web-${PROJECT_VERSION}-20261225.tar.gz | grep -v '/$' | sed 's,^[^/]*/,,' | LC_ALL=C sort > got &&
                        (cd '${DK_WEB_DIR}' && find . -type f ! -name 'drink-kitchen-headless.*' -printf '%P\\n' | LC_ALL=C sort) > want &&
                        diff want got && grep -qx index.html got && ! grep -q headless got &&
                        mkdir again && SOURCE_DATE_EPOCH=1798200000 '${CMAKE_SOURCE_DIR}/scripts/web_release.sh' '${DK_WEB_DIR}' again ${PROJECT_VERSION} >/dev/null &&
                        cmp drink-kitchen-web-${PROJECT_VERSION}-20261225.tar.gz again/drink-kitchen-web-${PROJECT_VERSION}-20261225.tar.gz")
set_tests_properties(web.release_archive PROPERTIES LABELS web)
