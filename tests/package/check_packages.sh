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
echo "$(basename "$rpm"): requirements from rpmbuild's scan include Qt 6 Widgets and libjpeg"
