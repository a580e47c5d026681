#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs what a software centre, a menu and a distribution check on the desktop files: the
# AppStream metainfo, the menu entry, the icon in every size, all under the one reverse-DNS id;
# the screenshots the metainfo lists; the man page (formatted cleanly, naming every option of
# --help); the licences.
# Usage: scripts/check_packaging.sh BUILD_DIR        installs the build into a scratch prefix
#        scripts/check_packaging.sh --installed PREFIX   checks an installed tree (PREFIX/bin, PREFIX/share)
set -euo pipefail
fail() { echo "check_packaging: $*" >&2; exit 1; }
if [ "${1:-}" = "--installed" ]; then
  prefix=${2:?usage: scripts/check_packaging.sh --installed PREFIX}
else
  build=${1:?usage: scripts/check_packaging.sh BUILD_DIR | --installed PREFIX}
  prefix=$(mktemp -d "${TMPDIR:-/tmp}/dk-packaging.XXXXXX")
  trap 'rm -rf "$prefix"' EXIT
  cmake --install "$build" --prefix "$prefix" >/dev/null
fi
share=$prefix/share

metainfo=("$share"/metainfo/*.metainfo.xml)
[ -e "${metainfo[0]}" ] || fail "no metainfo in share/metainfo"
[ ${#metainfo[@]} -eq 1 ] || fail "more than one metainfo: ${metainfo[*]##*/}"
appstreamcli validate --no-net --explain "${metainfo[0]}" || fail "appstreamcli rejects ${metainfo[0]##*/}"
id=$(basename "${metainfo[0]}" .metainfo.xml)

# One name: the metainfo's id is its file's name, the menu entry's and the icons'.
read -r said launchable icon < <(python3 - "${metainfo[0]}" <<'PY'
import sys, xml.etree.ElementTree as ET
c = ET.parse(sys.argv[1]).getroot()
print(c.findtext('id'), c.findtext('launchable'), c.findtext('icon'))
PY
)
[ "$said" = "$id" ] || fail "the metainfo's id is $said, its file ${metainfo[0]##*/}"
[ "$launchable" = "$id.desktop" ] || fail "the metainfo launches $launchable, not $id.desktop"
[ "$icon" = "$id" ] || fail "the metainfo's icon is $icon, not $id"
desktop=$share/applications/$id.desktop
[ -e "$desktop" ] || fail "no menu entry $id.desktop in share/applications"
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
grep -qxF "Icon=$id" "$desktop" || fail "the menu entry's icon is not $id"
others=$(find "$share/applications" "$share/icons" -name 'drink-kitchen*' 2>/dev/null)
[ -z "$others" ] || fail "files under the old name: $others"

# The menu entry and the metainfo speak every language the game has catalogues for.
for mo in "$share"/locale/*/LC_MESSAGES/drink-kitchen.mo; do
  [ -e "$mo" ] || continue
  lang=${mo#"$share/locale/"}
  lang=${lang%%/*}
  grep -q "^Comment\[$lang\]=" "$desktop" || fail "the menu entry has no $lang comment"
  grep -q "<summary xml:lang=\"$lang\">" "${metainfo[0]}" || fail "the metainfo has no $lang summary"
done

# The PNG icons, each the size its folder says, beside the scalable one.
pngsize() {
  python3 -c 'import struct,sys
d=open(sys.argv[1],"rb").read(24)
print("%dx%d" % struct.unpack(">II", d[16:24]) if d[:8]==b"\x89PNG\r\n\x1a\n" else "not a PNG")' "$1"
}
[ -e "$share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"
for size in 16 22 24 32 48 64 128 256 512; do
  png=$share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -e "$png" ] || fail "no ${size}x${size} icon"
  got=$(pngsize "$png")
  [ "$got" = "${size}x${size}" ] || fail "$png is $got"
done

# Every screenshot the metainfo lists, installed under its own name and at the size it says.
while read -r name size; do
  shot=$share/drink-kitchen/screenshots/$name
  [ -e "$shot" ] || fail "the metainfo's screenshot $name is not installed"
  got=$(pngsize "$shot")
  [ "$got" = "$size" ] || fail "screenshot $name is $got, the metainfo says $size"
done < <(python3 - "${metainfo[0]}" <<'PY'
import sys, xml.etree.ElementTree as ET
for img in ET.parse(sys.argv[1]).getroot().iter('image'):
    print(img.text.rsplit('/', 1)[-1], '%sx%s' % (img.get('width'), img.get('height')))
PY
)

# The privacy policy's own copy, which the game shows when its page cannot be.
[ -s "$share/drink-kitchen/privacy-policy.txt" ] || fail "the privacy policy's copy is not installed"

man=$(find "$share/man/man6" -name 'drink-kitchen.6*' 2>/dev/null | head -1)
[ -n "$man" ] || fail "no man page in share/man/man6"
warnings=$(groff -man -Tutf8 -ww -z <(zcat -f "$man") 2>&1)
[ -z "$warnings" ] || fail "the man page: $warnings"
text=$(zcat -f "$man" | groff -man -Tutf8 -P-cbou 2>/dev/null)
game=$prefix/bin/drink-kitchen
[ -x "$game" ] || game=$prefix/games/drink-kitchen  # where Debian puts games
for opt in $("$game" --help | grep -oE -- '^  --[a-z][a-z-]+' | tr -d ' ' | sort -u); do
  grep -qF -- "$opt" <<<"$text" || fail "the man page does not describe $opt"
done

# The licences: the texts themselves, or a distribution's copyright file naming them all.
doc=$share/doc/drink-kitchen
if [ -e "$doc/copyright" ]; then
  for l in GPL-3.0+ CC-BY-SA-4.0 CC0-1.0; do
    grep -qxF "License: $l" "$doc/copyright" || fail "$doc/copyright does not give the $l licence"
  done
else
  for f in LICENSE LICENSES/GPL-3.0-or-later.txt LICENSES/CC-BY-SA-4.0.txt LICENSES/CC0-1.0.txt; do
    [ -s "$doc/$f" ] || fail "share/doc/drink-kitchen/$f was not installed"
  done
fi
echo "check_packaging: the installed files pass appstreamcli, desktop-file-validate and the icon, screenshot and man page checks"
