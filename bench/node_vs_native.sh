#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The same headless runs timed natively and under node (the wasm core), best of N runs each,
# whole process (start-up included) with /usr/bin/time. Needs both builds:
#   cmake --build --preset release && cmake --build --preset web
#   bench/node_vs_native.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
native=build/release/src/app/drink-kitchen
node_js=build/web/drink-kitchen-headless.js
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export DK_ASSETS=$PWD/assets
# Plays without their shot lines (the node build takes no screenshots; the rest is the same work).
sed -E 's/^([[:space:]]*)shot /\1# shot /' tests/plays/juice_orange.play > "$work/juice_orange.play"
sed -E 's/^([[:space:]]*)shot /\1# shot /' tests/plays/milkshake_strawberry.play > "$work/milkshake_strawberry.play"

best() {  # best wall time and its peak memory over $runs runs of "$@"
  local b="" m=""
  for _ in $(seq "$runs"); do
    /usr/bin/time -f "%e %M" -o "$work/t" "$@" >/dev/null 2>&1 || true
    read -r t kb < "$work/t"
    if [ -z "$b" ] || awk "BEGIN{exit !($t < $b)}"; then b=$t; m=$kb; fi
  done
  echo "$b $m"
}

printf '%-52s %10s %10s %7s\n' "run" "native s" "node s" "ratio"
while IFS= read -r args; do
  rm -rf "$work/data"; mkdir -p "$work/data"
  read -r tn mn <<< "$(best $native --headless $args)"
  rm -rf "$work/data"; mkdir -p "$work/data"
  read -r tw mw <<< "$(best node $node_js --headless $args)"
  printf '%-52s %10s %10s %7s   (peak %s / %s KB)\n' "$args" "$tn" "$tw" \
    "$(awk "BEGIN{printf \"%.1f\", $tw / ($tn > 0 ? $tn : 0.005)}")" "$mn" "$mw"
done <<EOF2
--version
--play $work/juice_orange.play
--play $work/milkshake_strawberry.play
--scene 03MakeMilkShake --frames 36000 --data-dir $work/data
--scene 09FruitSlicing --frames 36000 --data-dir $work/data
--monkey 777 --events 100000
EOF2
