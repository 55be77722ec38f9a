#!/usr/bin/env bash
# Wine for one build folder: a prefix of its own under BUILD/wine, a persistent
# wineserver (a cold Wine start costs seconds per process) and, when no DISPLAY is
# set, an Xvfb display for windows that tests open.
#   wine.sh up BUILD          start what is missing, remember what was started
#   wine.sh run BUILD PROG... run a Windows program (brings Wine up first if needed)
#   wine.sh down BUILD        stop what "up" started
set -euo pipefail
cmd=$1 build=$(cd "$2" && pwd); shift 2
state=$build/wine
mkdir -p "$state"
export WINEPREFIX=$state/prefix WINEDEBUG=-all
# No Mono or Gecko installers: nothing here needs .NET or the HTML engine.
export WINEDLLOVERRIDES="mscoree=;mshtml="
# Debian's "wine" launcher nags about the missing 32-bit part on every start.
wine_bin=/usr/lib/wine/wine64; [ -x "$wine_bin" ] || wine_bin=wine

up() {
  exec 8>"$state/lock"; flock 8
  if [ -f "$state/env" ]; then return 0; fi
  local xvfb_pid=""
  if [ -z "${DISPLAY:-}" ]; then
    local n=90
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 </dev/null 8>&- &
    xvfb_pid=$!
    export DISPLAY=":$n"
    for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  fi
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i >/dev/null 2>&1 </dev/null 8>&- || true
    wineserver -w
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp -n /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    # Windows' UI font isn't here: Liberation Sans stands in for it, near its widths (texts
    # laid out for it fit their boxes) and with a bold face that reads as bold.
    local font
    for font in 'Segoe UI=Liberation Sans' 'Arial=Liberation Sans'; do
      "$wine_bin" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${font%%=*}" /t REG_SZ \
        /d "${font#*=}" /f >/dev/null 2>&1 </dev/null 8>&- || true
    done
  fi
  # A server still running from the set-up would refuse to become persistent and
  # exit later: wait for it to end first.
  wineserver -w
  wineserver -p >/dev/null 2>&1 </dev/null 8>&-
  # Start Wine's services now, with their output going nowhere: started later they
  # would inherit a test's pipes and keep them open.
  wineboot >/dev/null 2>&1 </dev/null 8>&- || true
  printf 'DISPLAY=%q\nXVFB_PID=%q\n' "$DISPLAY" "$xvfb_pid" > "$state/env"
}

down() {
  exec 8>"$state/lock"; flock 8
  [ -f "$state/env" ] || return 0
  source "$state/env"
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -f "$state/env"
}

case "$cmd" in
  up) up ;;
  down) down ;;
  run)
    [ -f "$state/env" ] || ( up )
    source "$state/env"; export DISPLAY
    exec "$wine_bin" "$@" ;;
  *) echo "usage: wine.sh up|run|down BUILD [program args...]" >&2; exit 2 ;;
esac
