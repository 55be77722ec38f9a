# The Home window's information pages: About, Privacy and Servers at the window's own size
# at 100 % and 150 %, and each on the shortest window the user can drag it to.
home_shot() { # NAME PAGE [short]
  local out=$SHOTS/$1.log line x y w h
  wine_start "$out" "$BUILD/tools/kestrove-home-preview.exe" "${@:2}" 60
  local pid=$STARTED
  line=$(wait_for_line "$out" '^home ')
  read -r _ x y w h <<<"$line"
  sleep 0.5 # until the X server has drawn it
  shot "$1" "$x" "$y" "$w" "$h"
  stop "$pid"
  rm -f "$out"
}

for home_scale in 100 150; do
  scale $home_scale
  for home_page in about privacy servers; do
    home_shot "home-$home_page-$home_scale" $home_page
    home_shot "home-$home_page-$home_scale-short" $home_page short
  done
done
