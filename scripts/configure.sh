#!/usr/bin/env bash
# Configures a build folder with the given settings, every time, so that a folder first configured
# by another command (the run command builds no tests) takes these settings now.
# Usage: configure.sh DIR [cmake args]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1
shift
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAMINOQUIZ_WERROR=ON "$@" >/dev/null
