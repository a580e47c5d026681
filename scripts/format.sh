#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Lays out every C++ file of the game by the tree's .clang-format. The layout is clang-format 14's
# (Debian 12's), which scripts/setup.sh installs; other versions may break a line differently.
#   scripts/format.sh          rewrite the files in place
#   scripts/format.sh --check  change nothing; name the files laid out otherwise, exit 1 if any
set -euo pipefail
cd "$(dirname "$0")/.."
cf=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$cf" ]; then
  echo "format.sh: clang-format is not installed (scripts/setup.sh installs it)" >&2
  exit 1
fi
mapfile -t files < <(find src tests bench scripts packaging \( -name '*.cpp' -o -name '*.h' -o -path src/compat/coroutine \) -type f | sort)
if [ "${1:-}" = "--check" ]; then
  bad=0
  for f in "${files[@]}"; do
    if ! "$cf" --style=file --dry-run -Werror "$f" >/dev/null 2>&1; then
      echo "laid out otherwise than .clang-format says: $f (scripts/format.sh fixes it)" >&2
      bad=1
    fi
  done
  exit "$bad"
fi
"$cf" --style=file -i "${files[@]}"
