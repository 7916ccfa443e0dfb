#!/usr/bin/env bash
# Installs the Debian packages aminoquiz needs to build, run and test; quick when all are there.
# Works on Debian 12 (bookworm), 13 (trixie) and testing (forky), whose package names differ in two
# places.
set -euo pipefail

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
updated=0
update() {
    if [ "$updated" = 0 ]; then
        $sudo apt-get update -qq
        updated=1
    fi
}
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
known() { [ -n "$(apt-cache policy "$1" 2>/dev/null | sed -n 's/^ *Candidate: *//p' | grep -v none)" ]; }
install_missing() {
    local missing=() p
    for p in "$@"; do installed "$p" || missing+=("$p"); done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Debian 13 moved Liberation Sans Narrow out of fonts-liberation into a package of its own.
narrow=fonts-liberation
if ! installed fonts-liberation-sans-narrow; then
    known fonts-liberation || update
    if known fonts-liberation-sans-narrow; then narrow=fonts-liberation-sans-narrow; fi
else
    narrow=fonts-liberation-sans-narrow
fi

packages=(
    cmake ninja-build g++
    qt6-base-dev qt6-base-dev-tools libqt6test6 qt6-qpa-plugins
    libjpeg62-turbo-dev libfontconfig-dev
    fonts-liberation "$narrow" fonts-urw-base35 fonts-sil-andika fonts-dejavu-extra fontconfig
)
case "${1:-}" in
    --test) packages+=(
        clang valgrind                                        # fuzzing, memcheck
        xvfb xdotool x11-utils x11-xserver-utils xclip imagemagick  # X server, input, clipboard
        python3-xlib                                          # keys by key code (XTEST)
        openbox                                               # a window manager
        weston qt6-wayland                                    # a headless Wayland desktop
        dbus dbus-x11 at-spi2-core python3-pyatspi            # reading the window back
        orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng libao4 locales
                                                              # a screen reader, speaking
        desktop-file-utils appstream lintian dpkg-dev rpm     # install tree and packages
    ) ;;
    --headless) packages+=(xvfb xdotool imagemagick) ;;
    --bench) packages+=(libbenchmark-dev valgrind xvfb x11-utils libx11-6 libxdamage1 dbus) ;;
esac
install_missing "${packages[@]}"

# The fuzzer and the sanitizers need the runtime of the clang that is installed (14 on Debian 12,
# 19 on Debian 13, 21 on testing).
if [ "${1:-}" = --test ]; then
    clang_version=$(dpkg-query -W -f='${Depends}' clang | grep -o 'clang-[0-9]\+' | head -n1)
    install_missing "libclang-rt-${clang_version#clang-}-dev"
fi
