#!/usr/bin/env bash
# Builds the static libraries the program links (zlib, libjpeg-turbo, libwebp with mux
# and demux, libaom, libavif) from Debian's source packages, for Windows with the
# MinGW-w64 toolchain and natively for the host build, into a cache folder outside
# the checkout whose name comes from this recipe. Prints that folder:
#   <cache>/windows and <cache>/host  install prefixes (include/, lib/)
#   <cache>/licenses/<package>/        licence texts of the sources built
# A second run finds the finished cache and returns at once.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/deps/common.sh"
cache_open libraries "$here/deps.sh" "$here"/deps/*
echo "deps: building the libraries into $cache (a few minutes, once)" >&2

fetch_all "$here/deps/versions"
source "$here/deps/build.sh"

# Both targets build at once; each logs to its own file.
pids=()
for target in windows host; do
  ( P=$cache/$target B=$cache/build/$target; mkdir -p "$P" "$B"
    build_target "$target" ) > "$cache/logs/$target.log" 2>&1 &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
if [ $failed != 0 ]; then
  tail -n 40 "$cache"/logs/*.log >&2
  echo "deps: the build failed; logs in $cache/logs" >&2
  exit 1
fi

# Licence texts of what is linked into kestrove.exe.
copy_licence zlib "$SRCDIR_zlib" README
copy_licence libjpeg-turbo "$SRCDIR_libjpeg_turbo" LICENSE.md README.ijg
copy_licence libwebp "$SRCDIR_libwebp" COPYING PATENTS
copy_licence aom "$SRCDIR_aom" LICENSE PATENTS third_party/fastfeat/LICENSE \
  third_party/vector/LICENSE third_party/x86inc/LICENSE third_party/SVT-AV1/LICENSE.md
copy_licence libavif "$SRCDIR_libavif" LICENSE
cache_close
