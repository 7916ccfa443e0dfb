#!/usr/bin/env bash
# The long soak: 100,000 random events on the real window (offscreen). Usage: soak.sh [seed]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/configure.sh build -DBUILD_TESTING=ON
cmake --build build --target tst_soak
export QT_QPA_PLATFORM=offscreen AMINOQUIZ_SOAK_EVENTS=100000
if [ -n "${1:-}" ]; then export AMINOQUIZ_SOAK_SEED=$1; fi
exec build/tests/tst_soak -maxwarnings 0
