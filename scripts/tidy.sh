#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# clang-tidy's bug-finding and performance checks (.clang-tidy) over our sources, through a
# configured build's compile database; fails on any finding that scripts/tidy_known.txt does
# not list. The files of a folder are checked together, as one unit (scripts/tidy_units.py says
# why): the whole tree in about a quarter of the time of file by file.
#   scripts/tidy.sh [BUILD_DIR [FILE_REGEX...]]    (default: build/release, every file)
# DK_TIDY_JOBS sets how many units are checked at once (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
shift $(($# > 0 ? 1 : 0))
if [ ! -f "$build/compile_commands.json" ]; then
  echo "tidy: no $build/compile_commands.json: configure that build first (cmake --preset release)" >&2
  exit 2
fi
command -v clang-tidy >/dev/null || { echo "tidy: clang-tidy missing (scripts/setup.sh installs it)" >&2; exit 2; }
exec python3 scripts/tidy_units.py -j "${DK_TIDY_JOBS:-$(nproc)}" "$build" "$@"
