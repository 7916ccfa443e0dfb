#!/usr/bin/env bash
# Installs what is missing, builds aminoquiz and runs every test: the unit and widget tests
# (offscreen), the end-to-end checks on Xvfb, and the same again built with AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh --test
scripts/configure.sh build
cmake --build build
ctest --test-dir build --output-on-failure

echo "== again with AddressSanitizer and UndefinedBehaviorSanitizer =="
scripts/configure.sh build-sanitize -DCMAKE_BUILD_TYPE=Debug -DAMINOQUIZ_SANITIZE=ON
cmake --build build-sanitize
ctest --test-dir build-sanitize --output-on-failure
