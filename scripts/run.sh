#!/usr/bin/env bash
# Sets up the machine, builds kestrove.exe and starts the tray program under Wine: on your
# display when DISPLAY is set, otherwise on a virtual one (Xvfb). Ends when the program
# quits ("Quit Kestrove" in its tray menu) or on Ctrl+C.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/prepare.sh
cmake --preset windows --log-level=WARNING
cmake --build --preset windows -j "$(nproc)" --target program
build=build/windows
trap 'scripts/wine.sh down $build' EXIT
scripts/wine.sh up $build
source $build/wine/env
appdata=$PWD/$build/wine/prefix/drive_c/users/root/AppData
cat <<INFO
Kestrove runs on display $DISPLAY$([ -n "$XVFB_PID" ] && echo " (a virtual one: Xvfb)").
  log:      $appdata/Local/Kestrove/kestrove.log
  settings: $appdata/Roaming/Kestrove/settings.ini
The tray icon sits in your desktop's notification area or, without one, in Wine's own
"Wine System Tray" window in the top left corner. To open its menu:
  - right-click the icon there, or from a shell:
      export DISPLAY=$DISPLAY
      eval "\$(xdotool search --name '^Wine System Tray\$' getwindowgeometry --shell)"
      xdotool mousemove \$((X + 10)) \$((Y + 10)) click 3
    then choose with the arrow keys and Enter (xdotool key Down Return).
  - a Windows program can instead post the tray callback to the hidden main window, as the
    tests do: PostMessageW(FindWindowW(L"Kestrove.Main", nullptr), WM_APP + 10, 1, WM_RBUTTONUP).
  Screenshots on a virtual display: DISPLAY=$DISPLAY import -window root shot.png
INFO
status=0
scripts/wine.sh run $build $build/dist/kestrove.exe || status=$?
echo "kestrove.exe ended with exit code $status"
exit $status
