# The picker. Wine shows no per-pixel alpha on screen, so the render tool paints the picker
# into the 32-bit premultiplied bitmap the layered window would get and composes it over a
# plain light or dark desktop into PNGs: the real pixels. Every state (first and second page,
# a hovered tile, More dwelling, a short list without thumbnail, a long name, the header at
# the bottom, mid pop-in, mid slide) on the light desktop and the main ones on the dark
# desktop, each at 100 % and 150 %: picker-STATE-DESKTOP-SCALE.png. The tool draws both
# scales itself, so the display scale setting does not matter here.
picker_tool=$BUILD/dist/kestrove-picker-render.exe
if [ -f "$picker_tool" ]; then
  "$wine_bin" "$picker_tool" shots "Z:$(realpath "$SHOTS" | tr / '\\')" </dev/null
  for picker_png in "$SHOTS"/picker-*.png; do echo "screenshots: $picker_png"; done
else
  echo "screenshots: $picker_tool is missing; build the target kestrove-picker-render" >&2
fi
