#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, as a distribution would make and a family would install it:
#   1. a clean copy of the checkout (the files git knows, committed or not, nothing built);
#   2. `dpkg-buildpackage -us -uc -b` there, offline (debian/: debhelper 13, the CMake build
#      without the tests);
#   3. lintian over the result: no error and no warning (debian/drink-kitchen.lintian-overrides
#      says why for any tag it silences);
#   4. the .deb installed with dpkg into a throwaway root (dpkg --root, its own database; the
#      machine's own system is not touched), its desktop files validated there, and the
#      installed game run headless from its installed files, the build tree gone;
#   5. the package removed again with dpkg, leaving no file behind.
# Usage: scripts/check_deb.sh WORK_DIR    (WORK_DIR is emptied first; the .deb, the build log
#        and lintian's report stay there). DK_DEB_JOBS: the build's parallel jobs (half the
#        machine's cores by default, at least 2: ctest runs other tests beside it).
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
work=${1:?usage: scripts/check_deb.sh WORK_DIR}
cores=$(nproc)
jobs=${DK_DEB_JOBS:-$((cores > 4 ? cores / 2 : 2))}
fail() { echo "check_deb: $*" >&2; exit 1; }
step() { printf 'check_deb: %-44s' "$1"; }
took() { echo " $((SECONDS - $1)) s"; }

rm -rf "$work"
mkdir -p "$work/source"
work=$(cd "$work" && pwd)
tree=$work/source

step "a clean copy of the checkout"
t=$SECONDS
if git -C "$src" rev-parse --git-dir >/dev/null 2>&1; then
  # Tracked files and new ones not ignored, as they are in the work tree (deleted ones left out).
  (cd "$src" && git ls-files -z --cached --others --exclude-standard |
     while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
     tar --null -T - -cf -) | tar -xf - -C "$tree"
else
  tar -C "$src" --exclude=./build --exclude=./tests/web/node_modules -cf - . | tar -xf - -C "$tree"
fi
took $t

step "dpkg-buildpackage -us -uc -b"
t=$SECONDS
version=$(cd "$tree" && dpkg-parsechangelog -S Version)
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
# No network: the build must not need one (a proxy that leads nowhere catches a download).
# The package is built as a distribution builds it, less the debug information (-g, and the
# -dbgsym package made from it), which takes a quarter of the compile time and is not what
# this test looks at.
if ! (cd "$tree" && env http_proxy=http://127.0.0.1:9 https_proxy=http://127.0.0.1:9 DEB_CXXFLAGS_STRIP=-g \
        DEB_BUILD_OPTIONS="parallel=$jobs noautodbgsym" dpkg-buildpackage -us -uc -b) >"$work/build.log" 2>&1; then
  echo
  tail -40 "$work/build.log" >&2
  fail "dpkg-buildpackage failed (the whole log: $work/build.log)"
fi
deb=$work/drink-kitchen_${version}_${arch}.deb
changes=$work/drink-kitchen_${version}_${arch}.changes
[ -f "$deb" ] || fail "no $deb"
took $t
echo "check_deb: $(basename "$deb"), $(stat -c %s "$deb") bytes"

step "lintian"
t=$SECONDS
set +e
lintian --fail-on error,warning --display-info --info "$changes" >"$work/lintian.txt" 2>&1
rc=$?
set -e
took $t
sed 's/^/  /' "$work/lintian.txt"
[ $rc -eq 0 ] || fail "lintian finds errors or warnings"

step "dpkg --root: install into a throwaway root"
t=$SECONDS
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
: >"$root/var/lib/dpkg/status"
: >"$root/var/lib/dpkg/available"
# The root has no other package: the game's libraries are the machine's, so its dependencies
# are taken as met. The package has no maintainer scripts that would need a shell in there.
dpkgr() { dpkg --root="$root" --force-depends --force-not-root --log=/dev/null "$@"; }
dpkgr -i "$deb" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "dpkg -i failed"; }
dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${db:Status-Abbrev}' drink-kitchen | grep -q '^ii' ||
  fail "drink-kitchen is not installed in the throwaway root"
took $t
# The build tree is gone: the game can only use what the package installed.
rm -rf "$tree"

step "the installed desktop files"
t=$SECONDS
"$src/scripts/check_packaging.sh" --installed "$root/usr" >"$work/desktop-files.log" 2>&1 ||
  { cat "$work/desktop-files.log" >&2; fail "the installed desktop files do not pass"; }
took $t

step "the installed game, headless"
t=$SECONDS
game=$root/usr/games/drink-kitchen
data=$work/data
set +e
out=$(cd "$work" && env -u DK_ASSETS -u DK_SOUNDS -u DK_LOCALEDIR "$game" --headless --seconds 2 --trace \
        --lang de --data-dir "$data" 2>"$work/game.stderr")
rc=$?
set -e
[ $rc -eq 0 ] || { cat "$work/game.stderr" >&2; fail "the installed game exits with $rc"; }
grep -q " sound music_tune" <<<"$out" || { cat "$work/game.stderr" >&2; fail "the installed game plays no music"; }
if grep -q "no texts in the language\|no sound clips\|cannot" "$work/game.stderr"; then
  cat "$work/game.stderr" >&2
  fail "the installed game misses some of its files"
fi
"$game" --help | grep -q -- "--headless" || fail "the installed game's --help"
took $t

step "dpkg --purge"
t=$SECONDS
dpkgr --purge drink-kitchen >>"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "dpkg --purge failed"; }
left=$(find "$root" -mindepth 1 -not -path "$root/var/lib/dpkg*" \( -type f -o -type l \) | head -5)
[ -z "$left" ] || fail "files left after the purge: $left"
took $t
echo "check_deb: built, linted, installed, run and removed"
