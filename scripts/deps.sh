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
key=$(cat "$here/deps.sh" "$here"/deps/* | sha256sum | cut -c1-16)
root=${KESTROVE_DEPS_CACHE:-/var/cache/kestrove-deps}
cache=$root/$key
if [ -f "$cache/complete" ]; then echo "$cache"; exit 0; fi

mkdir -p "$root"
exec 9>"$root/$key.lock"
flock 9
if [ -f "$cache/complete" ]; then echo "$cache"; exit 0; fi

echo "deps: building the dependency cache $cache (a few minutes, once)" >&2
start=$(date +%s)
rm -rf "$cache"; mkdir -p "$cache/src" "$cache/logs"
JOBS=${JOBS:-$(nproc)}
source "$here/deps/fetch.sh"
source "$here/deps/build.sh"

# Fetch and verify every pinned source.
SRC=$cache/src
( cd "$SRC"
  grep -v '^#' "$here/deps/versions" | while IFS='=' read -r pkg ver; do
    [ -n "$pkg" ] || continue
    dir=$(fetch_source "$pkg" "$ver")
    echo "SRCDIR_${pkg//-/_}=$dir" >> dirs.env
  done )
source "$SRC/dirs.env"

# Both targets build at once; each logs to its own file.
pids=()
for TARGET in windows host; do
  ( P=$cache/$TARGET B=$cache/build/$TARGET; mkdir -p "$P" "$B"
    build_target ) > "$cache/logs/$TARGET.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in 0 1; do wait "${pids[$i]}" || failed=1; done
if [ $failed != 0 ]; then
  tail -n 40 "$cache"/logs/*.log >&2
  echo "deps: the build failed; logs in $cache/logs" >&2
  exit 1
fi

# Licence texts of what is linked into kestrove.exe.
lic=$cache/licenses
copy_licence() {  # package source-dir files...
  local pkg=$1 dir=$2; shift 2
  mkdir -p "$lic/$pkg"
  grep "^$pkg=" "$SRC/versions-used.txt" | cut -d= -f2 > "$lic/$pkg/version"
  local f; for f in "$@"; do
    cp "$SRC/$dir/$f" "$lic/$pkg/$(echo "$f" | tr / _)"
  done
}
copy_licence zlib "$SRCDIR_zlib" README
copy_licence libjpeg-turbo "$SRCDIR_libjpeg_turbo" LICENSE.md README.ijg
copy_licence libwebp "$SRCDIR_libwebp" COPYING PATENTS
copy_licence aom "$SRCDIR_aom" LICENSE PATENTS third_party/fastfeat/LICENSE \
  third_party/vector/LICENSE third_party/x86inc/LICENSE third_party/SVT-AV1/LICENSE.md
copy_licence libavif "$SRCDIR_libavif" LICENSE
cp "$SRC/versions-used.txt" "$cache/versions.txt"

rm -rf "$cache/build" "$SRC"
touch "$cache/complete"
echo "deps: done in $(( $(date +%s) - start )) s" >&2
echo "$cache"
