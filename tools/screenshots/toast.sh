# The toast: a conversion under way, a saved file and a failure, in both themes at 100 %
# and 150 %, each cropped to the card with a little desktop around it.
toast_shot() { # NAME KIND TITLE BODY
  local out=$SHOTS/$1.log line x y w h margin=12
  wine_start "$out" "$BUILD/tools/kestrove-ui-preview.exe" toast "$2" "$3" "$4" 30
  local pid=$STARTED
  line=$(wait_for_line "$out" '^toast ')
  read -r _ x y w h <<<"$line"
  sleep 0.5 # until the X server has drawn it
  shot "$1" $((x - margin)) $((y - margin)) $((w + 2 * margin)) $((h + 2 * margin))
  stop "$pid"
  rm -f "$out"
}

for toast_scale in 100 150; do
  scale $toast_scale
  for toast_theme in light dark; do
    theme $toast_theme
    toast_shot "toast-$toast_theme-$toast_scale-progress" neutral 'Converting to PNG…' 'Holiday at the lake.heic'
    toast_shot "toast-$toast_theme-$toast_scale-success" success 'Converted to PNG' \
      'Holiday at the lake.png saved beside the original.\n640 KB (original 1.2 MB).'
    toast_shot "toast-$toast_theme-$toast_scale-error" error "Couldn't convert Poster.tif" \
      "This CMYK image couldn't be colour-managed. Export it as RGB, then try again."
  done
done
