#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures a preset's build folder when it needs it, for ./play and ./test:
#   - a folder that was configured (build.ninja there, from this checkout) is left to ninja,
#     which runs CMake again itself when a CMake file changed, so a start with nothing to
#     build costs no configure;
#   - a folder copied or moved along with the checkout (its cache names another source
#     folder, which CMake refuses) loses its cache and is configured here; the next build
#     then compiles everything once;
#   - otherwise `cmake --preset PRESET`.
# Usage: scripts/configure.sh [--always] PRESET   (--always: configure a set-up folder too)
set -euo pipefail
cd "$(dirname "$0")/.."
always=0
if [ "${1:-}" = "--always" ]; then always=1; shift; fi
preset=${1:?usage: scripts/configure.sh [--always] PRESET}
# The build folders of CMakePresets.json: build/<preset>, the web's build/wasm.
case "$preset" in
  web) dir=build/wasm ;;
  *) dir=build/$preset ;;
esac
cache=$dir/CMakeCache.txt
if [ -f "$cache" ]; then
  made_for=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$cache")
  if [ "$made_for" != "$PWD" ]; then
    echo "$dir was configured for $made_for; configuring it again for $PWD"
    rm -rf "$cache" "$dir/CMakeFiles"
  elif [ -f "$dir/build.ninja" ] && [ $always -eq 0 ]; then
    exit 0
  fi
fi
cmake --preset "$preset" >/dev/null
