#!/usr/bin/env bash
# Screenshots section: the picker. Wine shows no per-pixel alpha on screen, so the render
# tool paints the picker into the 32-bit premultiplied bitmap the layered window would get
# and composes it over a plain light or dark desktop into PNGs: the real pixels. Every state
# (first and second page, a hovered tile, More dwelling, a short list without thumbnail, a
# long name, the header at the bottom, mid pop-in, mid slide) on the light desktop, the main
# ones on the dark desktop, each at 100 % and 150 %: picker-STATE-DESKTOP-SCALE.png.
# Runs on its own too: tools/screenshots/picker.sh [BUILD [FOLDER]].
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-${SCREENSHOTS_BUILD:-build/windows}}
out=${2:-${SCREENSHOTS_DIR:-build/screenshots}}
tool=$build/dist/kestrove-picker-render.exe
if [ ! -f "$tool" ]; then
  echo "picker: $tool is missing; build the target kestrove-picker-render first" >&2
  exit 1
fi
mkdir -p "$out"
scripts/wine.sh run "$build" "$tool" shots "Z:$(realpath "$out" | tr / '\\')"
ls "$out"/picker-*.png
