#!/usr/bin/env bash
# Installs what is missing, builds aminoquiz and runs every test: the unit and widget tests
# (offscreen), the end-to-end checks on Xvfb, the picture decoder under libFuzzer, and the same
# tests again built with AddressSanitizer and UndefinedBehaviorSanitizer. Each ctest runs as many
# tests at once as the machine has cores; with four cores or more the fuzzer and the two builds'
# tests run side by side, each build's output printed whole as it ends.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
fuzz_seconds=${AMINOQUIZ_FUZZ_SECONDS:-60}

scripts/deps.sh --test
scripts/configure.sh build -DBUILD_TESTING=ON -DAMINOQUIZ_E2E=ON
scripts/configure.sh build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DAMINOQUIZ_FUZZ=ON
scripts/configure.sh build-sanitize -DCMAKE_BUILD_TYPE=Debug -DAMINOQUIZ_SANITIZE=ON -DBUILD_TESTING=ON -DAMINOQUIZ_E2E=ON
for dir in build build-fuzz build-sanitize; do
    cmake --build "$dir" -j "$jobs"
done

fuzz() {
    echo "== the picture decoder under libFuzzer, $fuzz_seconds s =="
    mkdir -p build-fuzz/corpus
    local status=0
    build-fuzz/fuzz/jpeg_fuzzer -max_total_time="$fuzz_seconds" -rss_limit_mb=2048 \
        -artifact_prefix=build-fuzz/ -print_final_stats=1 \
        build-fuzz/corpus app/assets tests/fuzz-regressions 2>&1 |
        grep -E '^(stat::number_of_executed_units|Done|==[0-9]+==ERROR|SUMMARY)' || status=$?
    # A crash leaves an artifact: add it to tests/fuzz-regressions.
    if ls build-fuzz/crash-* build-fuzz/leak-* build-fuzz/timeout-* >/dev/null 2>&1; then
        echo "the fuzzer found a failing input: $(ls build-fuzz/crash-* build-fuzz/leak-* build-fuzz/timeout-* 2>/dev/null)"
        return 1
    fi
    [ "$status" = 0 ] || { echo "the fuzzer ended with $status"; return 1; }
}
tests() {
    echo "== the tests of $1 =="
    ctest --test-dir "$1" --output-on-failure -j "$jobs"
}

if [ "$jobs" -lt 4 ]; then
    tests build
    fuzz
    echo "== again with AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer =="
    tests build-sanitize
    exit 0
fi

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
fuzz >"$logs/fuzz" 2>&1 &
fuzz_pid=$!
tests build-sanitize >"$logs/sanitize" 2>&1 &
sanitize_pid=$!
failed=0
tests build || failed=1
wait "$fuzz_pid" || failed=1
cat "$logs/fuzz"
wait "$sanitize_pid" || failed=1
echo "== built with AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer =="
cat "$logs/sanitize"
exit "$failed"
