#!/usr/bin/env bash
# Sets up the machine, builds kestrove.exe and starts it under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/prepare.sh
cmake --preset windows --log-level=WARNING
cmake --build --preset windows -j "$(nproc)"
trap 'scripts/wine.sh down build/windows' EXIT
scripts/wine.sh up build/windows
scripts/wine.sh run build/windows build/windows/dist/kestrove.exe
