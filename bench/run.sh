#!/usr/bin/env bash
# Builds aminoquiz in Release with its benchmarks and prints the table of ratios against baselines.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --bench
if [ ! -f build-release/build.ninja ]; then
    cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DAMINOQUIZ_BENCH=ON \
          -DBUILD_TESTING=OFF -DAMINOQUIZ_WERROR=ON >/dev/null
fi
cmake --build build-release
exec /usr/bin/python3 bench/compare.py build-release
