#!/usr/bin/env bash
# Installs what is missing, builds aminoquiz and starts it. With no display, starts it on a virtual
# X display instead, saves a screenshot of the opening window and ends it.
set -euo pipefail
cd "$(dirname "$0")/.."

headless=0
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then headless=1; fi

if [ "$headless" = 1 ]; then scripts/deps.sh --headless; else scripts/deps.sh; fi
scripts/configure.sh build -DBUILD_TESTING=OFF
cmake --build build --target aminoquiz

if [ "$headless" = 0 ]; then
    exec build/aminoquiz
fi

echo "No display found: starting aminoquiz on a virtual X display (Xvfb) to take a screenshot."
shot="$PWD/build/aminoquiz-screenshot.png"
read_fd=$(mktemp -u)
mkfifo "$read_fd"
Xvfb -displayfd 4 -screen 0 1024x768x24 -nolisten tcp -noreset -dpi 96 4>"$read_fd" >/dev/null 2>&1 &
xvfb=$!
display=$(head -n1 "$read_fd")
rm -f "$read_fd"
trap 'kill "${app:-}" "$xvfb" 2>/dev/null || true; wait 2>/dev/null || true' EXIT
export DISPLAY=":$display"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
build/aminoquiz &
app=$!
window=$(xdotool search --sync --onlyvisible --pid "$app" | head -n1)
geometry=$(xdotool getwindowgeometry --shell "$window")
eval "$geometry"
# Let the first paint land before taking the picture.
for _ in $(seq 50); do
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$shot" 2>/dev/null
    [ "$(identify -format '%k' "$shot")" -gt 200 ] && break
    sleep 0.1
done
kill "$app"
wait "$app" 2>/dev/null || true
echo "Screenshot of the opening window: $shot"
