# Build steps of the picture libraries for one target ("windows" or "host"), sourced by
# deps.sh after common.sh. Expects: SRC (unpacked sources, by package name in SRCDIR_*),
# P (install prefix), B (build trees), JOBS. Every library is static.

build_zlib() {
  rm -rf "$B/zlib"; cp -r "$SRC/$SRCDIR_zlib" "$B/zlib"
  ( cd "$B/zlib"
    if [ -n "${HOST:-}" ]; then
      CHOST=$HOST CFLAGS=-O2 ./configure --static --prefix="$P"
    else
      CFLAGS="-O2 -fPIC" ./configure --static --prefix="$P"
    fi
    make -j "$JOBS" libz.a
    make install )
}

build_jpeg() {
  # libjpeg-turbo reads a relative library folder against its build tree: give it whole.
  cmake_lib jpeg "$SRC/$SRCDIR_libjpeg_turbo" -DCMAKE_INSTALL_LIBDIR="$P/lib" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
    -DWITH_SIMD=ON -DREQUIRE_SIMD=ON -DWITH_TURBOJPEG=OFF
}

build_webp() {
  cmake_lib webp "$SRC/$SRCDIR_libwebp" -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF \
    -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF \
    -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF \
    -DWEBP_BUILD_LIBWEBPMUX=ON -DWEBP_ENABLE_SIMD=ON -DWEBP_USE_THREAD=ON -DWEBP_NEAR_LOSSLESS=ON
}

build_aom() {
  cmake_lib aom "$SRC/$SRCDIR_aom" -DENABLE_TESTS=0 -DENABLE_EXAMPLES=0 -DENABLE_TOOLS=0 \
    -DENABLE_DOCS=0 -DCONFIG_RUNTIME_CPU_DETECT=1
}

build_avif() {
  cmake_lib avif "$SRC/$SRCDIR_libavif" -DAVIF_CODEC_AOM=SYSTEM -DAVIF_LIBYUV=OFF \
    -DAVIF_BUILD_APPS=OFF -DAVIF_BUILD_TESTS=OFF
}

build_target() {
  setup_target "$1"
  local step
  for step in zlib jpeg webp aom avif; do
    echo "deps: [$1] $step" >&2
    build_$step
  done
}
