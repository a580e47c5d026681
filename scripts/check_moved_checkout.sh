#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A checkout copied elsewhere with its build folder (cp -a, a moved home folder): CMake refuses
# a cache made for another source folder, so scripts/configure.sh (what ./play and ./test run)
# must configure the copy's folder again, for the copy.
# Usage: scripts/check_moved_checkout.sh BUILD_DIR   (a configured build of this checkout)
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: scripts/check_moved_checkout.sh BUILD_DIR}
copy=$(mktemp -d "${TMPDIR:-/tmp}/dk-moved.XXXXXX")
trap 'rm -rf "$copy"' EXIT
(cd "$src" && git ls-files -z --cached --others --exclude-standard |
   while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done | tar --null -T - -cf -) | tar -xf - -C "$copy"
mkdir -p "$copy/build/release"
cp "$build/CMakeCache.txt" "$copy/build/release/"
cp -r "$build/CMakeFiles" "$copy/build/release/" 2>/dev/null || true
out=$("$copy/scripts/configure.sh" release 2>&1) || { echo "$out" >&2; echo "check_moved_checkout: the copy's build folder was not configured again" >&2; exit 1; }
grep -q "configuring it again for $copy" <<<"$out" || { echo "$out" >&2; echo "check_moved_checkout: no word of the reconfigure" >&2; exit 1; }
grep -qxF "CMAKE_HOME_DIRECTORY:INTERNAL=$copy" "$copy/build/release/CMakeCache.txt" || { echo "check_moved_checkout: the cache still names another folder" >&2; exit 1; }
# Configured now: the next start goes straight to the build.
[ -z "$("$copy/scripts/configure.sh" release 2>&1)" ] || { echo "check_moved_checkout: configured a second time" >&2; exit 1; }
echo "check_moved_checkout: a copied build folder is configured again for its checkout"
