#!/usr/bin/env bash
# Builds the .deb and .rpm, runs lintian on the .deb, unpacks it into a throwaway root, starts the
# installed program on Xvfb and waits for its window "Form1"; checks the .rpm's requirements.
set -euo pipefail
build=$(cd "$1" && pwd)
(cd "$build" && cpack >/dev/null)
deb=$(ls "$build"/packages/aminoquiz_*.deb)
rpm=$(ls "$build"/packages/aminoquiz-*.rpm)

# Errors and warnings both fail; lintian's note about running as root is not about the package.
report=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges' || true)
if [ -n "$report" ]; then
    echo "lintian: $report"
    exit 1
fi
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || { echo "no Qt dependency"; exit 1; }
dpkg-deb -f "$deb" Recommends | grep -qw 'qt6-wayland' || { echo "no Wayland plugin recommended"; exit 1; }
# Qt's Wayland platform plugin and the xdg-shell integration a window needs come with the
# recommended package on this release: they moved to other packages in Debian's Qt 6.10.2.
recommended=$(dpkg-deb -f "$deb" Recommends | sed 's/(.*)//; s/ //g')
brought=$(printf '%s\n' "$recommended"
    dpkg-query -W -f='${Depends}' "$recommended" | tr ',|' '\n\n' | sed 's/(.*)//; s/^ *//; s/ *$//')
for plugin in 'platforms/libqwayland*.so' 'wayland-shell-integration/libxdg-shell.so'; do
    owners=$(dpkg -S "*/qt6/plugins/$plugin" | cut -d: -f1 | sort -u)
    grep -qxF -f <(echo "$owners") <<<"$brought" \
        || { echo "$recommended brings none of $owners, which hold Qt's $plugin"; exit 1; }
done
# Each face the window asks for comes from a package the .deb depends on (the package that holds
# the face's file on this release), and this system satisfies every dependency.
depends=$(dpkg-deb -f "$deb" Depends | tr ',|' '\n\n' | sed 's/(.*)//; s/^ *//; s/ *$//')
for face in "Andika" "Z003" "Liberation Sans" "Liberation Sans Narrow" "DejaVu Sans Condensed"; do
    file=$(readlink -f "$(fc-match -f '%{file}' "$face:bold")")
    owner=$(dpkg -S "$file" | cut -d: -f1)
    grep -qxF "$owner" <<<"$depends" \
        || { echo "$(basename "$deb") does not depend on $owner, which holds $face ($file)"; exit 1; }
done
dpkg --dry-run -i "$deb" >/dev/null || { echo "$(basename "$deb") cannot be installed here"; exit 1; }

root=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
    # Wait for the server to go: a dying Xvfb removes its socket, even if a new one took its number.
    for pid in $app_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$root"
}
trap cleanup EXIT
dpkg-deb -x "$deb" "$root"
fifo="$root/displayfd"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
xvfb_pid=$!
display=$(head -n1 "$fifo")
export DISPLAY=":$display" XDG_RUNTIME_DIR="$root"
"$root/usr/bin/aminoquiz" 2>/dev/null &
app_pid=$!
timeout 30 xdotool search --sync --onlyvisible --name '^Form1$' >/dev/null
echo "installed program from $(basename "$deb") opened its window Form1"

requires=$(rpm -qp --requires "$rpm" 2>/dev/null)
for lib in libQt6Widgets.so.6 libjpeg.so.62; do
    grep -q "$lib" <<<"$requires" || { echo "$(basename "$rpm") does not require $lib"; exit 1; }
done
# Each face by a name its font file provides in fontconfig's own package naming, which the font
# packages of RPM-based distributions carry.
for face in "Andika" "Z003" "Liberation Sans" "Liberation Sans Narrow" "DejaVu Sans Condensed"; do
    file=$(fc-match -f '%{file}' "$face:bold")
    provides=$(fc-query --format '%{=pkgkit}' "$file" | grep -v ':lang=')
    grep -qxF -f <(echo "$provides") <<<"$requires" \
        || { echo "$(basename "$rpm") requires none of $file's names: $provides"; exit 1; }
done
echo "$(basename "$rpm"): requires Qt 6 Widgets, libjpeg and the five faces by fontconfig name"
