#!/usr/bin/env bash
# Reads the WebP files that the Windows build of the WebP test wrote (out-*.webp beside the
# fixtures) with the webp tools: each must be valid, lossless ones must give back their
# source pixels exactly, and those named "icc" must carry the fixture profile unchanged.
#   check_webp_outputs.sh FIXTURES
set -euo pipefail
dir=$1
cd "$dir"
shopt -s nullglob
files=(out-*.webp)
[ ${#files[@]} -ge 5 ] || { echo "expected at least 5 outputs in $dir, found ${#files[@]}"; exit 1; }
failed=0
for webp in "${files[@]}"; do
  name=${webp%.webp}
  info=$(webpinfo "$webp" 2>&1) || true
  if ! grep -q "No error detected." <<<"$info"; then echo "$webp: webpinfo: $info"; failed=1; continue; fi
  if [[ $name == *icc* ]]; then
    grep -q "ICCP: 1" <<<"$info" || { echo "$webp: no ICCP flag"; failed=1; }
    webpmux -get icc "$webp" -o "$name.icc" >/dev/null 2>&1
    cmp -s "$name.icc" rgb.icc || { echo "$webp: profile differs"; failed=1; }
  elif grep -q "ICCP: 1" <<<"$info"; then
    echo "$webp: unexpected profile"; failed=1
  fi
  dwebp -quiet "$webp" -pam -o "$name.pam"
  /usr/bin/python3 - "$name.pam" "$name.rgba" "$name" <<'PY' || failed=1
import sys
pam = open(sys.argv[1], "rb").read()
pixels = pam[pam.index(b"ENDHDR\n") + 7:]
source = open(sys.argv[2], "rb").read()
if len(pixels) != len(source):
    sys.exit(f"{sys.argv[3]}: {len(pixels)} pixel bytes, source {len(source)}")
if "lossless" in sys.argv[3] and pixels != source:
    sys.exit(f"{sys.argv[3]}: lossless pixels differ")
if "lossy" in sys.argv[3]:
    worst = max(abs(a - b) for a, b in zip(pixels[3::4], source[3::4]))
    if worst:
        sys.exit(f"{sys.argv[3]}: alpha differs by up to {worst}")
PY
done
[ $failed -eq 0 ] && echo "${#files[@]} WebP outputs read back"
exit $failed
