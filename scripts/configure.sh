#!/usr/bin/env bash
# Configures a build folder (quick when it is configured already). Usage: configure.sh DIR [cmake args]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1
shift
if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAMINOQUIZ_WERROR=ON "$@" >/dev/null
fi
