#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fuzzes the game's readers for as long as you like (the short runs of ./test are the same
# harnesses, a few thousand executions each).
#
#   scripts/fuzz.sh [SECONDS] [HARNESS...]
#
# SECONDS per harness (default 600; 0 = until Ctrl-C). HARNESS: scene_reader, scene_load,
# settings_store, front_config, play_script, catalogue (default: all). FUZZ_JOBS=N runs N harnesses at
# once (default 1; each takes one core). What a harness finds is kept across runs in
# build/fuzz/corpus/<harness>/, its output in build/fuzz/logs/<harness>.log. An input that
# breaks a harness is written to build/fuzz/crashes/: once it is understood and fixed, copy it
# into tests/fuzz/regressions/<harness>/ under a name that says what it broke, and every
# normal test run replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then harnesses=(scene_reader scene_load settings_store front_config play_script catalogue); fi
jobs=${FUZZ_JOBS:-1}

scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j 6
out=build/fuzz
mkdir -p "$out/corpus" "$out/logs" "$out/crashes"

run() {
  local name=$1 flags=() folders=() line
  while IFS= read -r line; do
    if [[ $line == -* ]]; then flags+=("$line"); elif [ -n "$line" ]; then folders+=("$line"); fi
  done < "$out/tests/fuzz/$name.args"
  mkdir -p "$out/corpus/$name"
  echo "fuzz: $name for ${seconds}s, log in $out/logs/$name.log"
  local rc=0
  # The first folder is where libFuzzer keeps what it finds; the seeds after it are only read.
  "$out/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$out/crashes/$name-" \
    "${flags[@]}" "$out/corpus/$name" "${folders[@]}" > "$out/logs/$name.log" 2>&1 || rc=$?
  local runs
  runs=$(grep -o 'number_of_executed_units: *[0-9]*' "$out/logs/$name.log" | grep -o '[0-9]*$' || echo "?")
  if [ $rc -eq 0 ]; then echo "fuzz: $name: $runs executions, nothing found"
  else echo "fuzz: $name: FOUND something after $runs executions (exit $rc): see $out/logs/$name.log and $out/crashes/"; fi
  echo $rc > "$out/logs/$name.exit"
}

for name in "${harnesses[@]}"; do
  [ -f "$out/tests/fuzz/$name.args" ] || { echo "fuzz: no harness $name" >&2; exit 2; }
done
for name in "${harnesses[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
  rm -f "$out/logs/$name.exit"
  run "$name" &
done
wait
for name in "${harnesses[@]}"; do
  [ "$(cat "$out/logs/$name.exit" 2>/dev/null)" = 0 ] || exit 1
done
