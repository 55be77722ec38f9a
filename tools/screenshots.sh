#!/usr/bin/env bash
# Takes the program's screenshots for people to look at (not a test). Builds nothing: build
# the Windows preset first. Every section tools/screenshots/*.sh runs in one shared
# environment: a fresh Wine prefix in build/screenshots/prefix with the fonts set up as
# scripts/wine.sh does, and an Xvfb display of its own with a plain desktop behind the
# windows. Pictures go to build/screenshots/.
#   tools/screenshots.sh [SECTION...]     e.g. tools/screenshots.sh toast
#
# What a section can use:
#   $ROOT, $BUILD (build/windows), $SHOTS (where pictures go), $DISPLAY, $WINEPREFIX
#   theme light|dark      the app theme new toasts and windows read (AppsUseLightTheme)
#   scale 100|150         the display scale; only programs started afterwards see it
#   wine_start OUT PROG [ARGS...]  starts a Windows program in the background with its
#                         output in the file OUT; its process id is in $STARTED
#   wait_for_line OUT PATTERN      waits (up to 20 s) for a line of OUT that matches and prints it
#   stop PID              ends a program started with wine_start
#   shot NAME [X Y W H]   saves the screen, or that part of it, as $SHOTS/NAME.png
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${KESTROVE_BUILD:-$ROOT/build/windows}
SHOTS=$ROOT/build/screenshots
export WINEPREFIX=$SHOTS/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
# Texts with arrows and ellipses reach the programs intact only through a UTF-8 locale.
export LC_ALL=C.UTF-8
wine_bin=/usr/lib/wine/wine64; [ -x "$wine_bin" ] || wine_bin=wine

[ -d "$BUILD/dist" ] || { echo "screenshots: build the Windows preset first ($BUILD)" >&2; exit 1; }

xvfb_pid=""
started_pids=()
cleanup() {
  local pid
  for pid in "${started_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

# A display of our own, away from the numbers the test builds use.
n=150
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
# -noreset: the server would otherwise start afresh, desktop picture gone, whenever its
# last client leaves between two pictures.
Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp -noreset >/dev/null 2>&1 </dev/null &
xvfb_pid=$!
export DISPLAY=":$n"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
mkdir -p "$SHOTS"

echo "screenshots: a fresh Wine prefix in $WINEPREFIX"
rm -rf "$WINEPREFIX"
wineboot -i >/dev/null 2>&1 </dev/null || true
wineserver -w
mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
cp -n /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
for font in 'Segoe UI=Liberation Sans' 'Arial=Liberation Sans'; do
  "$wine_bin" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${font%%=*}" /t REG_SZ \
    /d "${font#*=}" /f >/dev/null 2>&1 </dev/null || true
done
wineserver -w
# A persistent server, and Wine's services started now with their output going nowhere.
wineserver -p >/dev/null 2>&1 </dev/null
wineboot >/dev/null 2>&1 </dev/null || true

# A calm desktop behind the windows, so that their edges can be judged. (display answers 1
# even when it has set the root window's picture.)
convert -size 1920x1080 gradient:'#8396AE-#4C5E78' "$SHOTS/desktop.png"
display -window root "$SHOTS/desktop.png" || true
rm -f "$SHOTS/desktop.png"

reg_dword() { # KEY NAME VALUE
  "$wine_bin" reg add "$1" /v "$2" /t REG_DWORD /d "$3" /f >/dev/null 2>&1 </dev/null
}

theme() {
  case "$1" in
    light) reg_dword 'HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize' AppsUseLightTheme 1 ;;
    dark) reg_dword 'HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize' AppsUseLightTheme 0 ;;
    *) echo "theme: light or dark" >&2; return 2 ;;
  esac
}

scale() {
  case "$1" in
    100) reg_dword 'HKCU\Control Panel\Desktop' LogPixels 96 ;;
    150) reg_dword 'HKCU\Control Panel\Desktop' LogPixels 144 ;;
    *) echo "scale: 100 or 150" >&2; return 2 ;;
  esac
}

wine_start() { # OUT PROG [ARGS...]
  local out=$1; shift
  "$wine_bin" "$@" >"$out" 2>&1 </dev/null &
  STARTED=$!
  started_pids+=("$STARTED")
}

wait_for_line() { # OUT PATTERN
  local _
  for _ in $(seq 200); do
    if grep -m1 -E "$2" "$1" 2>/dev/null | tr -d '\r' | grep .; then return 0; fi
    sleep 0.1
  done
  echo "screenshots: no line matching '$2' in $1" >&2
  return 1
}

stop() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

shot() { # NAME [X Y W H]
  if [ $# -ge 5 ]; then
    import -window root -crop "${4}x${5}+${2}+${3}" +repage "$SHOTS/$1.png"
  else
    import -window root "$SHOTS/$1.png"
  fi
  echo "screenshots: $SHOTS/$1.png"
}

export ROOT BUILD SHOTS
sections=("$@")
[ ${#sections[@]} -gt 0 ] || sections=($(cd "$ROOT/tools/screenshots" && ls *.sh | sed 's/\.sh$//'))
for section in "${sections[@]}"; do
  echo "screenshots: section $section"
  theme light
  scale 100
  # shellcheck source=/dev/null
  source "$ROOT/tools/screenshots/$section.sh"
done
