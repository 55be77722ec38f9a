#!/usr/bin/env bash
# Screenshots section: the Home page with the picker editor, painted by the window's own
# frame into PNGs (the client area as the window shows it): at the window's own size and at
# 150 %, each settled and with a row drag under way, the 150 % one with the preview's More
# tile hovered, and a short window whose rows have shrunk: home-editor-*.png.
# Runs on its own too: tools/screenshots/home_editor.sh [BUILD [FOLDER]].
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-${SCREENSHOTS_BUILD:-build/windows}}
out=${2:-${SCREENSHOTS_DIR:-build/screenshots}}
tool=$build/dist/kestrove-home-editor-shots.exe
if [ ! -f "$tool" ]; then
  echo "home_editor: $tool is missing; build the target kestrove-home-editor-shots first" >&2
  exit 1
fi
mkdir -p "$out"
scripts/wine.sh run "$build" "$tool" "Z:$(realpath "$out" | tr / '\\')"
ls "$out"/home-editor-*.png
