# Build steps for one target ("windows" or "host"), sourced by deps.sh.
# Expects: TARGET, SRC (unpacked sources, by package name in SRCDIR_*), P (install prefix),
# B (build trees), JOBS. Every library is static.

setup_target() {
  export PKG_CONFIG_LIBDIR=$P/lib/pkgconfig PKG_CONFIG_PATH=
  if [ "$TARGET" = windows ]; then
    HOST=x86_64-w64-mingw32
    export CC=$HOST-gcc-posix CXX=$HOST-g++-posix AR=$HOST-ar RANLIB=$HOST-ranlib
    TC=$B/toolchain.cmake
    cat > "$TC" <<TC
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER   $HOST-gcc-posix)
set(CMAKE_CXX_COMPILER $HOST-g++-posix)
set(CMAKE_RC_COMPILER  $HOST-windres)
set(CMAKE_ASM_NASM_COMPILER nasm)
set(CMAKE_FIND_ROOT_PATH /usr/$HOST $P)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
TC
    CMAKE_TARGET=(-DCMAKE_TOOLCHAIN_FILE="$TC")
  else
    unset HOST
    export CC=gcc CXX=g++ AR=ar RANLIB=ranlib
    CMAKE_TARGET=()
  fi
  CMAKE_COMMON=(-G Ninja "${CMAKE_TARGET[@]}" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$P"
                -DCMAKE_PREFIX_PATH="$P" -DCMAKE_INSTALL_LIBDIR=lib -DBUILD_SHARED_LIBS=OFF
                -DCMAKE_POSITION_INDEPENDENT_CODE=ON)
}

cmake_lib() {  # name source-dir cmake-options...
  local name=$1 src=$2; shift 2
  rm -rf "$B/$name"
  cmake -S "$src" -B "$B/$name" "${CMAKE_COMMON[@]}" "$@"
  cmake --build "$B/$name" -j "$JOBS"
  cmake --install "$B/$name"
}

build_zlib() {
  rm -rf "$B/zlib"; cp -r "$SRC/$SRCDIR_zlib" "$B/zlib"
  ( cd "$B/zlib"
    if [ "$TARGET" = windows ]; then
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
  setup_target
  local step
  for step in zlib jpeg webp aom avif; do
    echo "deps: [$TARGET] $step" >&2
    build_$step
  done
}
