#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sizes of what the web build puts in build/web/, raw and gzipped (-9, each file on its own, as
# a server compresses them), by group, and the first visit's total: the scene files (compiled
# into the module as well) and the node headless program are not part of it. Run after
# cmake --build --preset web.
set -euo pipefail
cd "$(dirname "$0")/../build/web"
gz() { gzip -9c "$1" | wc -c; }
total_raw=0 total_gz=0
group() {  # group 0|1 LABEL FILES... (1: part of the first visit)
  local counts=$1 label=$2 raw=0 z=0 n=0
  shift 2
  for f in "$@"; do
    [ -f "$f" ] || continue
    raw=$((raw + $(stat -c %s "$f"))); z=$((z + $(gz "$f"))); n=$((n + 1))
  done
  printf '%-28s %4d files %9d bytes %9d gzipped\n' "$label" "$n" "$raw" "$z"
  if [ "$counts" = 1 ]; then total_raw=$((total_raw + raw)); total_gz=$((total_gz + z)); fi
}
shopt -s globstar nullglob
group 1 "module (js + wasm)" drink-kitchen.js drink-kitchen.wasm
group 1 "page (html, js, manifest)" index.html manifest.webmanifest sw.js app/**/*.js
group 1 "sprites" assets/sprites/**/*.svg
group 0 "scenes (also in the module)" assets/scenes/*.json
group 1 "fonts and icons" fonts/* icons/*
group 0 "node headless program" drink-kitchen-headless.js drink-kitchen-headless.wasm
printf '%-28s %10s %9d bytes %9d gzipped\n' "first visit" "" "$total_raw" "$total_gz"
