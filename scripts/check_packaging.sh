#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs a build into a scratch prefix and runs what a software centre, a menu and a
# distribution check on the desktop files: the AppStream metainfo, the menu entry, the icon in
# every size, the man page (formatted cleanly, naming every option of --help), the licences.
# Usage: scripts/check_packaging.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: scripts/check_packaging.sh BUILD_DIR}
prefix=$(mktemp -d "${TMPDIR:-/tmp}/dk-packaging.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
fail() { echo "check_packaging: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
share=$prefix/share

metainfo=("$share"/metainfo/*.metainfo.xml)
[ -e "${metainfo[0]}" ] || fail "no metainfo in share/metainfo"
appstreamcli validate --no-net --explain "${metainfo[@]}" || fail "appstreamcli rejects ${metainfo[*]##*/}"
desktop=$share/applications/drink-kitchen.desktop
[ -e "$desktop" ] || fail "no menu entry in share/applications"
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"

# The PNG icons, each the size its folder says, beside the scalable one.
[ -e "$share/icons/hicolor/scalable/apps/drink-kitchen.svg" ] || fail "no scalable icon"
for size in 16 22 24 32 48 64 128 256 512; do
  png=$share/icons/hicolor/${size}x${size}/apps/drink-kitchen.png
  [ -e "$png" ] || fail "no ${size}x${size} icon"
  got=$(python3 -c 'import struct,sys
d=open(sys.argv[1],"rb").read(24)
print("%dx%d" % struct.unpack(">II", d[16:24]) if d[:8]==b"\x89PNG\r\n\x1a\n" else "not a PNG")' "$png")
  [ "$got" = "${size}x${size}" ] || fail "$png is $got"
done

man=$share/man/man6/drink-kitchen.6
[ -e "$man" ] || fail "no man page in share/man/man6"
warnings=$(groff -man -Tutf8 -ww -z "$man" 2>&1)
[ -z "$warnings" ] || fail "the man page: $warnings"
text=$(groff -man -Tutf8 -P-cbou "$man" 2>/dev/null)
for opt in $("$prefix/bin/drink-kitchen" --help | grep -oE -- '^  --[a-z][a-z-]+' | tr -d ' ' | sort -u); do
  grep -qF -- "$opt" <<<"$text" || fail "the man page does not describe $opt"
done

for f in LICENSE LICENSES/GPL-3.0-or-later.txt LICENSES/CC-BY-SA-4.0.txt LICENSES/CC0-1.0.txt; do
  [ -s "$share/doc/drink-kitchen/$f" ] || fail "share/doc/drink-kitchen/$f was not installed"
done
echo "check_packaging: the installed files pass appstreamcli, desktop-file-validate and the icon and man page checks"
