#!/usr/bin/env bash
# Builds ffmpeg.exe, the audio converter the program ships beside kestrove.exe, from
# Debian's source packages of ffmpeg, lame, libogg, libvorbis and opus with the MinGW-w64
# toolchain, statically linked and without network features, into a cache folder outside
# the checkout whose name comes from this recipe. Prints that folder:
#   <cache>/ffmpeg.exe
#   <cache>/licenses/<package>/   licence texts of the sources built into it
#   <cache>/source.txt            the source offer: packages, versions, compiler, configure line
# A second run finds the finished cache and returns at once.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/deps/common.sh"
cache_open ffmpeg "$here/ffmpeg.sh" "$here"/ffmpeg/* "$here/deps/common.sh"
echo "ffmpeg: building ffmpeg.exe into $cache (a few minutes, once)" >&2

fetch_all "$here/ffmpeg/versions"
OUT=$cache P=$cache/build/prefix B=$cache/build
mkdir -p "$P"
source "$here/ffmpeg/build.sh"
if ! build_all > "$cache/logs/build.log" 2>&1; then
  tail -n 40 "$cache/logs/build.log" >&2
  echo "ffmpeg: the build failed; log in $cache/logs/build.log" >&2
  exit 1
fi

# Licence texts of what is linked into ffmpeg.exe.
copy_licence ffmpeg "$SRCDIR_ffmpeg" LICENSE.md COPYING.LGPLv2.1
copy_licence lame "$SRCDIR_lame" COPYING LICENSE
copy_licence libogg "$SRCDIR_libogg" COPYING
copy_licence libvorbis "$SRCDIR_libvorbis" COPYING
copy_licence opus "$SRCDIR_opus" COPYING

# The LGPL asks for the complete corresponding source: name every package exactly as it
# was fetched (a newer one may have replaced a pin that left the archive) and how it was built.
{
  echo "ffmpeg.exe is built from these Debian source packages, with the patches Debian ships in them"
  echo "and no other change (each one can be fetched with \"apt-get source PACKAGE=VERSION\"):"
  echo
  sed 's/^\([^=]*\)=\(.*\)$/  \1 \2/' "$SRC/versions-used.txt"
  echo
  echo "Compiler: $($HOST-gcc-posix --version | head -n 1)"
  echo "lame, libogg, libvorbis and opus are built as static libraries, without their programs,"
  echo "documentation and tests, and installed into <prefix>;"
  echo "ffmpeg is then configured with this line and built with \"make ffmpeg.exe\":"
  echo
  cat "$cache/configure-line.txt"
} > "$cache/source.txt"
rm "$cache/configure-line.txt"
cache_close
