#!/usr/bin/env bash
# Sizes of what the web build puts in build/web/, raw and gzipped (-9, each file on its own, as
# a server compresses them), by group; the node headless program is listed apart (never served
# to a browser). Run after cmake --build --preset web.
set -euo pipefail
cd "$(dirname "$0")/../build/web"
gz() { gzip -9c "$1" | wc -c; }
total_raw=0 total_gz=0
group() {  # group LABEL FILES...
  local label=$1 raw=0 z=0 n=0
  shift
  for f in "$@"; do
    [ -f "$f" ] || continue
    raw=$((raw + $(stat -c %s "$f"))); z=$((z + $(gz "$f"))); n=$((n + 1))
  done
  printf '%-28s %4d files %9d bytes %9d gzipped\n' "$label" "$n" "$raw" "$z"
  if [ "$label" != "node headless program" ]; then total_raw=$((total_raw + raw)); total_gz=$((total_gz + z)); fi
}
shopt -s globstar nullglob
group "module (js + wasm)" drink-kitchen.js drink-kitchen.wasm
group "page (html, js, manifest)" index.html manifest.webmanifest sw.js app/**/*.js
group "sprites" assets/sprites/**/*.svg
group "scenes (also in the module)" assets/scenes/*.json
group "fonts and icons" fonts/* icons/*
group "node headless program" drink-kitchen-headless.js drink-kitchen-headless.wasm
printf '%-28s %10s %9d bytes %9d gzipped\n' "served to a browser" "" "$total_raw" "$total_gz"
