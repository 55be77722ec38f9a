#!/usr/bin/env bash
# Sets up the machine, builds the Windows program and the native (sanitizer) build,
# and runs every test of both in one ctest run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
KESTROVE_DEPS=$(scripts/deps.sh)
KESTROVE_FFMPEG=$(scripts/ffmpeg.sh)
export KESTROVE_DEPS KESTROVE_FFMPEG
jobs=$(nproc)

for preset in windows host; do
  cmake --preset "$preset" --log-level=WARNING
  cmake --build --preset "$preset" -j "$jobs"
done

# One test run over both builds, so that one summary counts every test.
cat > build/CTestTestfile.cmake <<'CTEST'
subdirs("windows" "host")
CTEST
cd build
ctest --output-on-failure -j "$jobs"
