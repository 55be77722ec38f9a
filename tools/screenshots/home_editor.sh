# Screenshots section: the Home page with the picker editor, painted by the window's own
# frame into PNGs (the client area as the window shows it): at the window's own size and at
# 150 %, each settled and with a row drag under way, the 150 % one with the preview's More
# tile hovered, and a short window whose rows have shrunk: home-editor-*.png.
# The tool sets each scale itself, so the section's scale setting does not matter here.
home_editor_tool=$BUILD/dist/kestrove-home-editor-shots.exe
if [ ! -f "$home_editor_tool" ]; then
  echo "home_editor: build the target kestrove-home-editor-shots first" >&2
  return 1
fi
"$wine_bin" "$home_editor_tool" "Z:$(realpath "$SHOTS" | tr / '\\')" </dev/null
ls "$SHOTS"/home-editor-*.png
