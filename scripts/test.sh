#!/usr/bin/env bash
# Sets up the machine, builds the Windows program and the native (sanitizer) build,
# and runs every test of both.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/prepare.sh
jobs=$(nproc)

for preset in windows host; do
  cmake --preset "$preset" --log-level=WARNING
  cmake --build --preset "$preset" -j "$jobs"
done

# Each build's tests in a run of their own: test names repeat across the two builds, and
# ctest ties fixtures to test names. Both always run; either failing fails the whole.
status=0
for preset in windows host; do
  echo "==== tests of the $preset build"
  ctest --test-dir "build/$preset" --output-on-failure -j "$jobs" || status=1
done
exit $status
