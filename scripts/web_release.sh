#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The web version as one file to upload: a dated, reproducible archive of the folder the web
# build fills (build/web/), less the headless program for node, which no page loads, and a
# checksum file beside it that `sha256sum -c` reads.
# Usage: scripts/web_release.sh WEB_DIR OUT_DIR VERSION
#   OUT_DIR/drink-kitchen-web-VERSION-YYYYMMDD.tar.gz and .tar.gz.sha256; the date is today's
#   (UTC), or SOURCE_DATE_EPOCH's when that is set. The archive unpacks into a folder of the
#   same name; every file in it is dated that day, owned by nobody in particular.
set -euo pipefail
web=${1:?usage: scripts/web_release.sh WEB_DIR OUT_DIR VERSION}
out=${2:?usage: scripts/web_release.sh WEB_DIR OUT_DIR VERSION}
version=${3:?usage: scripts/web_release.sh WEB_DIR OUT_DIR VERSION}
[ -f "$web/index.html" ] && [ -f "$web/sw.js" ] || { echo "web_release: $web is not a built web version (cmake --build --preset web)" >&2; exit 1; }
epoch=${SOURCE_DATE_EPOCH:-$(date -u +%s)}
day=$(date -u -d "@$epoch" +%Y%m%d)
name=drink-kitchen-web-$version-$day
mkdir -p "$out"
archive=$out/$name.tar.gz
# File by file, in name order, so the same folder always gives the same bytes.
(cd "$web" && find . \( -type f -o -type l \) ! -name 'drink-kitchen-headless.*' -printf '%P\n' | LC_ALL=C sort) >"$out/.$name.list"
tar -C "$web" --no-recursion --verbatim-files-from -T "$out/.$name.list" \
    --transform "s,^,$name/," --owner=0 --group=0 --numeric-owner --mode='u+rw,go+r,go-w' \
    --mtime="@$(date -u -d "$day" +%s)" --format=gnu -cf - | gzip -9n >"$archive.tmp"
rm -f "$out/.$name.list"
mv "$archive.tmp" "$archive"
(cd "$out" && sha256sum "$name.tar.gz" >"$name.tar.gz.sha256")
echo "web_release: $archive ($(stat -c %s "$archive") bytes) and $name.tar.gz.sha256"
