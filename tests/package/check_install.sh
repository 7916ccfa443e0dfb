#!/usr/bin/env bash
# Installs into a throwaway root and checks the tree: program, desktop entry, metainfo, icons,
# and that desktop-file-validate and appstreamcli accept what was installed.
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
id=org.aminoquiz.AminoQuiz
for f in bin/aminoquiz share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/32x32/apps/$id.png share/icons/hicolor/scalable/apps/$id.svg \
         share/doc/aminoquiz/copyright share/man/man1/aminoquiz.1.gz; do
    [ -f "$root/usr/$f" ] || { echo "missing: /usr/$f"; exit 1; }
done
[ "$(identify -format '%wx%h' "$root/usr/share/icons/hicolor/32x32/apps/$id.png")" = 32x32 ]
desktop-file-validate "$root/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml"
echo "install tree: all files present, desktop entry and metainfo valid"
