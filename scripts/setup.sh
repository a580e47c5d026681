#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the game builds against, when any is missing, and fetches the
# sources the web build compiles itself (Box2D, from Debian's source package) into build/deps/.
# Safe to run again: once everything is there it does nothing and needs no network.
set -euo pipefail
cd "$(dirname "$0")/.."
packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev fonts-dejavu-core
  libbox2d-dev nlohmann-json3-dev gettext
  libgtest-dev libgmock-dev libbenchmark-dev
  # The checks of the installed desktop files: the AppStream and menu-entry validators, groff
  # for the man page.
  appstream desktop-file-utils groff-base
  # The web build: the WebAssembly toolchain, node to run its headless program, dpkg-dev to
  # unpack source packages, python3 to serve build/web/ for ./play web.
  emscripten nodejs dpkg-dev python3
  # The fuzz preset: clang with its libFuzzer runtime; clang-tidy for scripts/tidy.sh and
  # clang-format for scripts/format.sh.
  clang libclang-rt-14-dev clang-tidy clang-format
  # The web page: the font subset (fonttools, brotli for WOFF2), the icons (rsvg-convert, PIL),
  # and the browser the page's tests run in.
  python3-fonttools python3-brotli python3-pil librsvg2-bin chromium
)
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
apt_get() { $SUDO env DEBIAN_FRONTEND=noninteractive apt-get "$@"; }

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# npm comes with some builds of node; Debian's own nodejs needs the npm package beside it.
command -v npm >/dev/null 2>&1 || missing+=(npm)
updated=0
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt_get update -q
  updated=1
  apt_get install -y -q "${missing[@]}"
fi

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

# The browser tests' driver (tests/web), from npm at the versions of its lockfile; again only
# when the lockfile changed since the last install.
web_tests=tests/web
if ! cmp -s "$web_tests/package-lock.json" "$web_tests/node_modules/.dk-installed-lock.json"; then
  (cd "$web_tests" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$web_tests/package-lock.json" "$web_tests/node_modules/.dk-installed-lock.json"
fi
