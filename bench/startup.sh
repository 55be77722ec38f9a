#!/usr/bin/env bash
# Start-up of the tray program under Wine: the time from starting kestrove.exe to its
# message loop, median of RUNS starts (default 10), beside the same for a program that does
# nothing but wait in its message loop. Not a test. Uses the Windows build (preset windows)
# and its Wine prefix; the program's settings file exists after the first start, so the
# timed starts are ordinary ones.
#   bench/startup.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
source scripts/prepare.sh
cmake --preset windows --log-level=WARNING >/dev/null
cmake --build --preset windows -j 4 --target kestrove startup_probe startup_idle >/dev/null
build=build/windows
started_here=0
[ -f $build/wine/env ] || started_here=1
scripts/wine.sh up $build
[ $started_here = 1 ] && trap 'scripts/wine.sh down $build' EXIT

winpath() { echo "Z:$(realpath "$1" | tr / '\\\\')"; }
probe=$build/bench/startup/startup_probe.exe

median() { sort -n | awk '{v[NR]=$1} END {if (NR % 2) print v[(NR+1)/2]; else printf "%.1f\n", (v[NR/2]+v[NR/2+1])/2}'; }

time_program() { # EXE -> median ms of $runs starts
  local exe=$1 i
  scripts/wine.sh run $build "$probe" "$(winpath "$exe")" >/dev/null 2>&1 || true # warm-up, first run
  for i in $(seq "$runs"); do
    scripts/wine.sh run $build "$probe" "$(winpath "$exe")" 2>/dev/null | tr -d '\r'
  done | median
}

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "start to message loop under Wine, median of $runs starts:"
printf '  %-28s %8s ms\n' "kestrove.exe" "$(time_program $build/dist/kestrove.exe)"
printf '  %-28s %8s ms\n' "a program that does nothing" "$(time_program $build/bench/startup/startup_idle.exe)"
