#!/usr/bin/env bash
# Builds ffmpeg.exe, the audio converter the program ships beside kestrove.exe, from
# Debian's source packages of ffmpeg, lame, libogg, libvorbis and opus with the MinGW-w64
# toolchain, statically linked and without network features, into a cache folder outside
# the checkout whose name comes from this recipe. Prints that folder:
#   <cache>/ffmpeg.exe
#   <cache>/licenses/<package>/   licence texts of the sources built into it
# A second run finds the finished cache and returns at once.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
key=$(cat "$here/ffmpeg.sh" "$here"/ffmpeg/* "$here/deps/fetch.sh" | sha256sum | cut -c1-16)
root=${KESTROVE_DEPS_CACHE:-/var/cache/kestrove-deps}
cache=$root/ffmpeg-$key
if [ -f "$cache/complete" ]; then echo "$cache"; exit 0; fi

mkdir -p "$root"
exec 9>"$root/ffmpeg-$key.lock"
flock 9
if [ -f "$cache/complete" ]; then echo "$cache"; exit 0; fi

echo "ffmpeg: building ffmpeg.exe into $cache (about two minutes, once)" >&2
start=$(date +%s)
rm -rf "$cache"; mkdir -p "$cache/src" "$cache/logs"
JOBS=${JOBS:-$(nproc)}
source "$here/deps/fetch.sh"

# Fetch and verify every pinned source.
SRC=$cache/src
( cd "$SRC"
  grep -v '^#' "$here/ffmpeg/versions" | while IFS='=' read -r pkg ver; do
    [ -n "$pkg" ] || continue
    dir=$(fetch_source "$pkg" "$ver")
    echo "SRCDIR_${pkg//-/_}=$dir" >> dirs.env
  done )
source "$SRC/dirs.env"

OUT=$cache P=$cache/prefix B=$cache/build
mkdir -p "$P" "$B"
source "$here/ffmpeg/build.sh"
if ! build_all > "$cache/logs/build.log" 2>&1; then
  tail -n 40 "$cache/logs/build.log" >&2
  echo "ffmpeg: the build failed; log in $cache/logs/build.log" >&2
  exit 1
fi

# Licence texts of what is linked into ffmpeg.exe.
lic=$cache/licenses
copy_licence() {  # package source-dir files...
  local pkg=$1 dir=$2; shift 2
  mkdir -p "$lic/$pkg"
  grep "^$pkg=" "$SRC/versions-used.txt" | cut -d= -f2 > "$lic/$pkg/version"
  local f; for f in "$@"; do cp "$SRC/$dir/$f" "$lic/$pkg/$f"; done
}
copy_licence ffmpeg "$SRCDIR_ffmpeg" LICENSE.md COPYING.LGPLv2.1
copy_licence lame "$SRCDIR_lame" COPYING LICENSE
copy_licence libogg "$SRCDIR_libogg" COPYING
copy_licence libvorbis "$SRCDIR_libvorbis" COPYING
copy_licence opus "$SRCDIR_opus" COPYING
cp "$SRC/versions-used.txt" "$cache/versions.txt"

rm -rf "$B" "$P" "$SRC"
touch "$cache/complete"
echo "ffmpeg: done in $(( $(date +%s) - start )) s" >&2
echo "$cache"
