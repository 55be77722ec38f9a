#!/usr/bin/env bash
# Builds the benchmarks optimised and without sanitizers (preset "bench", build/bench)
# and prints their figures. Usage: bench/run.sh [RUNS]  (median of RUNS runs, default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
KESTROVE_DEPS=$(scripts/deps.sh)
export KESTROVE_DEPS
cmake --preset bench --log-level=WARNING >/dev/null
cmake --build --preset bench --target picture_bench >/dev/null
build/bench/bench/picture_bench "${1:-5}"
