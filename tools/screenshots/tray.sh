# The tray program itself: its start toast as it comes up (under Wine every process is
# elevated, so it is the "Running as administrator" card) and the tray menu opened by a
# right click on its icon in Wine's tray window, in both themes at 100 % and 150 %.
tray_window_geometry() { # WINDOW-ID -> "x y w h"
  xdotool getwindowgeometry --shell "$1" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2}
    END {print x, y, w, h}'
}

# The visible window of the program whose top-left corner lies furthest down and right:
# the toast in its corner of the screen.
tray_toast_window() {
  local id best="" best_key=-1 x y w h
  for id in $(xdotool search --onlyvisible --class 'kestrove.exe' 2>/dev/null); do
    read -r x y w h <<<"$(tray_window_geometry "$id")"
    if [ "$w" -gt 100 ] && [ $((x + y)) -gt "$best_key" ]; then best=$id best_key=$((x + y)); fi
  done
  echo "$best"
}

tray_shots() { # NAME-SUFFIX
  local out=$SHOTS/tray-$1.log margin=12 id x y w h
  wine_start "$out" "$BUILD/dist/kestrove.exe"
  local pid=$STARTED
  id=""
  for _ in $(seq 100); do id=$(tray_toast_window); [ -n "$id" ] && break; sleep 0.1; done
  if [ -z "$id" ]; then
    echo "screenshots: no start toast of kestrove.exe" >&2
  else
    sleep 0.5 # until the X server has drawn it
    read -r x y w h <<<"$(tray_window_geometry "$id")"
    shot "tray-start-toast-$1" $((x - margin)) $((y - margin)) $((w + 2 * margin)) $((h + 2 * margin))
  fi

  # Without a desktop's notification area Wine keeps the icons in a small window of its own.
  local tray
  tray=$(xdotool search --onlyvisible --name '^Wine System Tray$' 2>/dev/null | head -n 1)
  if [ -z "$tray" ]; then
    echo "screenshots: no Wine System Tray window" >&2
  else
    read -r x y w h <<<"$(tray_window_geometry "$tray")"
    # The first icon sits at the window's left edge; the menu opens at the cursor.
    xdotool mousemove $((x + 10)) $((y + h / 2)) click 3
    sleep 1
    local menu
    menu=$(xdotool search --onlyvisible --class 'kestrove.exe' 2>/dev/null | while read -r m; do
      read -r mx my mw mh <<<"$(tray_window_geometry "$m")"
      # The menu is the window whose corner is at the cursor.
      if [ "$mx" -le $((x + 12)) ] && [ "$mx" -ge $((x + 4)) ]; then echo "$m"; fi
    done | head -n 1)
    if [ -n "$menu" ]; then
      read -r x y w h <<<"$(tray_window_geometry "$menu")"
      shot "tray-menu-$1" $((x - margin)) $((y - margin)) $((w + 2 * margin)) $((h + 2 * margin))
    else
      shot "tray-menu-$1" 0 0 500 400
    fi
    xdotool key Escape
  fi
  stop "$pid"
  rm -f "$out"
  # One instance at a time: the next start must not find this one still going.
  sleep 1
}

for tray_scale in 100 150; do
  scale $tray_scale
  for tray_theme in light dark; do
    theme $tray_theme
    tray_shots "$tray_theme-$tray_scale"
  done
done
