#!/usr/bin/env bash
# Installs what is missing, builds aminoquiz and runs every test: the unit and widget tests
# (offscreen), the end-to-end checks on Xvfb, and the same again built with AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh --test
scripts/configure.sh build -DBUILD_TESTING=ON -DAMINOQUIZ_E2E=ON
cmake --build build
ctest --test-dir build --output-on-failure

echo "== the picture decoder under libFuzzer, ${AMINOQUIZ_FUZZ_SECONDS:-60} s =="
scripts/configure.sh build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DAMINOQUIZ_FUZZ=ON
cmake --build build-fuzz
mkdir -p build-fuzz/corpus
build-fuzz/fuzz/jpeg_fuzzer -max_total_time="${AMINOQUIZ_FUZZ_SECONDS:-60}" -rss_limit_mb=2048 \
    -artifact_prefix=build-fuzz/ -print_final_stats=1 \
    build-fuzz/corpus app/assets tests/fuzz-regressions 2>&1 | grep -E '^(stat::number_of_executed_units|Done|==[0-9]+==ERROR|SUMMARY)'
# A crash leaves an artifact: add it to tests/fuzz-regressions.
if ls build-fuzz/crash-* build-fuzz/leak-* build-fuzz/timeout-* >/dev/null 2>&1; then
    echo "the fuzzer found a failing input: $(ls build-fuzz/crash-* build-fuzz/leak-* build-fuzz/timeout-* 2>/dev/null)"
    exit 1
fi

echo "== again with AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer =="
scripts/configure.sh build-sanitize -DCMAKE_BUILD_TYPE=Debug -DAMINOQUIZ_SANITIZE=ON -DBUILD_TESTING=ON -DAMINOQUIZ_E2E=ON
cmake --build build-sanitize
ctest --test-dir build-sanitize --output-on-failure
