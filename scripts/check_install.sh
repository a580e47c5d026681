#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs a build of the game into a scratch prefix and checks what a player would get: the
# program, its scenes with the pieces they include, its sprites, every sound clip, a headless
# run of the installed copy that finds and plays its own sounds, and every scene of the build
# loading there. Usage: scripts/check_install.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: scripts/check_install.sh BUILD_DIR}
prefix=$(mktemp -d "${TMPDIR:-/tmp}/dk-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
share=$prefix/share/drink-kitchen/assets
for f in bin/drink-kitchen share/drink-kitchen/assets/scenes/build.json share/drink-kitchen/assets/scenes/pieces/celebration.json \
         share/applications/com.pebblecup_games.drink_kitchen.desktop share/icons/hicolor/scalable/apps/com.pebblecup_games.drink_kitchen.svg; do
  [ -e "$prefix/$f" ] || { echo "check_install: $f was not installed" >&2; exit 1; }
done
# Every clip of the synthesiser's table, the right length and format.
"$build/synth_sounds" --check "$share/sounds" >/dev/null

# The installed program, away from the source and build trees, hears its music.
out=$(cd "$prefix" && env -u DK_ASSETS -u DK_SOUNDS "$prefix/bin/drink-kitchen" --headless --seconds 1 --trace \
        --data-dir "$prefix/data" 2>"$prefix/stderr")
if grep -q "no sound clips" "$prefix/stderr" || ! grep -q " sound music_tune" <<<"$out"; then
  echo "check_install: the installed game plays no sound" >&2
  cat "$prefix/stderr" >&2
  exit 1
fi
# Every scene of the build loads from the installed files (its pieces included).
for scene in $(sed 's/[][",]/ /g' "$share/scenes/build.json"); do
  if ! (cd "$prefix" && env -u DK_ASSETS -u DK_SOUNDS "$prefix/bin/drink-kitchen" --headless --scene "$scene" --frames 2 \
          --data-dir "$prefix/data" >/dev/null 2>"$prefix/stderr"); then
    echo "check_install: the installed game cannot load $scene" >&2
    cat "$prefix/stderr" >&2
    exit 1
  fi
done
echo "check_install: $build installs, plays its sounds and loads every scene"
