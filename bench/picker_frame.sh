#!/usr/bin/env bash
# Builds the picker render tool (preset "windows") and prints how long one picker frame
# takes to paint at 100 % and 150 %, per state, under Wine: the median and the slowest of
# FRAMES frames (default 60), then where a settled frame's time goes.
# Usage: bench/picker_frame.sh [FRAMES]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/prepare.sh >/dev/null
cmake --preset windows --log-level=WARNING >/dev/null
cmake --build --preset windows --target kestrove-picker-render >/dev/null
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
scripts/wine.sh run build/windows build/windows/dist/kestrove-picker-render.exe bench "${1:-60}"
