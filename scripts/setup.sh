#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages a task needs, when any is missing, and fetches the sources the
# web build compiles itself (Box2D, from Debian's source package) into build/deps/.
#
#   scripts/setup.sh play        what building and playing the desktop game needs (./play)
#   scripts/setup.sh web         what building and serving the web version needs (./play web)
#   scripts/setup.sh [test]      everything: both builds, every test and tool (./test, CI)
#   scripts/setup.sh --list GROUP   prints GROUP's packages, one a line, and installs nothing
#
# Safe to run again: once everything is there it does nothing, needs no network and takes a
# few hundredths of a second (one dpkg-query for the whole list).
set -euo pipefail
cd "$(dirname "$0")/.."

# The desktop game: the compiler and build tools, the libraries the game's targets link (a
# test compares this list with what the build really uses: tests/packaging_checks.cmake),
# gettext for the catalogues and the font the game draws its texts in.
play_packages=(
  cmake ninja-build g++ pkg-config gettext
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libbox2d-dev nlohmann-json3-dev
  fonts-dejavu-core
)
# The web version: Debian's WebAssembly toolchain (node runs its tools and the headless
# program), dpkg-dev to unpack Box2D's source package, the page's font subset (fonttools,
# brotli for WOFF2) and icons (rsvg-convert, PIL), python3 to serve build/web/.
web_packages=(
  cmake ninja-build gettext nlohmann-json3-dev fonts-dejavu-core
  emscripten nodejs dpkg-dev python3 python3-fonttools python3-brotli python3-pil librsvg2-bin
)
# The tests and the developers' tools, over both builds.
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  # The checks of the installed desktop files: the AppStream and menu-entry validators, groff
  # for the man page; the Debian package's build and its linter.
  appstream desktop-file-utils groff-base debhelper lintian
  # The fuzz preset: clang with its libFuzzer runtime; clang-tidy for scripts/tidy.sh and
  # clang-format for scripts/format.sh.
  clang libclang-rt-14-dev clang-tidy clang-format
  # The browser the page's tests run in (npm for their driver: below).
  chromium
)

group_packages() {
  case "$1" in
    play) printf '%s\n' "${play_packages[@]}" ;;
    web) printf '%s\n' "${web_packages[@]}" ;;
    test) printf '%s\n' "${play_packages[@]}" "${web_packages[@]}" "${test_packages[@]}" | awk '!seen[$0]++' ;;
    *) echo "setup: unknown group '$1' (play, web or test)" >&2; return 2 ;;
  esac
}

if [ "${1:-}" = "--list" ]; then
  group_packages "${2:-test}"
  exit
fi
group=${1:-test}
mapfile -t packages < <(group_packages "$group")

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
apt_get() { $SUDO env DEBIAN_FRONTEND=noninteractive apt-get "$@"; }

# One query for the whole list; a package dpkg has never heard of prints nothing and counts
# as missing.
declare -A installed=()
while read -r status name; do
  [ "$status" = "ii" ] && installed[$name]=1
done < <(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
# npm comes with some builds of node; Debian's own nodejs needs the npm package beside it.
if [ "$group" = test ] && ! command -v npm >/dev/null 2>&1; then
  missing+=(npm)
fi
updated=0
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt_get update -q
  updated=1
  # Only what the packages depend on: the builds need nothing that is merely recommended, and
  # the playing install stays small. The test group takes the recommendations (the browser's
  # own fonts and sandbox among them).
  recommends=--no-install-recommends
  [ "$group" = test ] && recommends=
  apt_get install -y -q $recommends "${missing[@]}"
fi
[ "$group" = play ] && exit 0

# Box2D's sources for the web build (the desktop links Debian's libbox2d). They live outside
# git, in build/deps/box2d-<version>/, where the web build looks for them.
deps=build/deps
if ! compgen -G "$deps/box2d-*/CMakeLists.txt" >/dev/null; then
  # `apt-get source` needs a deb-src entry for the suite the machine runs.
  suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  if ! grep -rqsE "^(deb-src|Types:.*deb-src)" /etc/apt/sources.list /etc/apt/sources.list.d/; then
    echo "Adding a deb-src entry for $suite"
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' "$suite" |
      $SUDO tee /etc/apt/sources.list.d/drink-kitchen-src.sources >/dev/null
    updated=0
  fi
  [ $updated -eq 1 ] || apt_get update -q
  mkdir -p "$deps"
  (cd "$deps" && apt-get source -q box2d)
  compgen -G "$deps/box2d-*/CMakeLists.txt" >/dev/null || { echo "setup: no Box2D sources in $deps" >&2; exit 1; }
fi
[ "$group" = web ] && exit 0

# The browser tests' driver (tests/web), from npm at the versions of its lockfile; again only
# when the lockfile changed since the last install.
web_tests=tests/web
if ! cmp -s "$web_tests/package-lock.json" "$web_tests/node_modules/.dk-installed-lock.json"; then
  (cd "$web_tests" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$web_tests/package-lock.json" "$web_tests/node_modules/.dk-installed-lock.json"
fi
