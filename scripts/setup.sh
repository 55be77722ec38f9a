#!/usr/bin/env bash
# Installs every tool the build and the tests need from Debian's packages.
# Idempotent: when everything is present it returns in about a second.
set -euo pipefail

packages=(
  # the cross toolchain and the build
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  mingw-w64-x86-64-dev libz-mingw-w64-dev
  cmake ninja-build nasm pkg-config make g++ dpkg-dev bc
  googletest
  # running the Windows build
  wine wine64 xvfb x11-utils fonts-wine fonts-liberation2
  # independent readers that tests use to check outputs
  python3 python3-pil pngcheck webp libtiff-tools poppler-utils libavif-bin
  # the Word stand-in converts documents for real with the office suite (about 50 s to install)
  libreoffice-writer-nogui
  # native ffmpeg and ffprobe make and check the audio fixtures
  ffmpeg
  # the benchmark of every target (bench/targets.py) times ImageMagick beside the program
  imagemagick
  # the program's artwork is drawn as SVG and rendered at build time
  librsvg2-bin
  # scripts/run.sh's recipe for reaching the tray menu, and the screenshots
  xdotool
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done

# Source entries: bookworm for most dependencies, sid for libavif (bookworm's is too old).
src_list=/etc/apt/sources.list.d/kestrove-src.sources
if [ ! -f "$src_list" ]; then
  cat > "$src_list" <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian
Suites: sid
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  need_update=1
fi

if [ ${#missing[@]} -gt 0 ] || [ -n "${need_update:-}" ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
