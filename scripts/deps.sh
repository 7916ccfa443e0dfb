#!/usr/bin/env bash
# Installs the Debian packages aminoquiz needs to build, run and test; quick when all are there.
set -euo pipefail

packages=(
    cmake ninja-build g++
    qt6-base-dev qt6-base-dev-tools libqt6test6 qt6-qpa-plugins
    libjpeg62-turbo-dev
    fonts-liberation fonts-urw-base35 fonts-sil-andika fonts-dejavu-extra fontconfig
)
case "${1:-}" in
    --test) packages+=(
        clang libclang-rt-14-dev valgrind                     # fuzzing, memcheck
        xvfb xdotool x11-utils x11-xserver-utils xclip imagemagick  # X server, input, clipboard
        weston qt6-wayland                                    # a headless Wayland desktop
        dbus dbus-x11 at-spi2-core python3-pyatspi            # reading the window back
        desktop-file-utils appstream lintian dpkg-dev rpm     # install tree and packages
    ) ;;
    --headless) packages+=(xvfb xdotool imagemagick) ;;
    --bench) packages+=(libbenchmark-dev valgrind) ;;
esac

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
