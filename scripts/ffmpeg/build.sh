# Build steps of ffmpeg.exe and its encoder libraries, sourced by ffmpeg.sh after
# common.sh. Expects: SRC (unpacked sources, by package name in SRCDIR_*), P (install prefix of the
# libraries), B (build trees), JOBS. Everything static, for x86-64 Windows.

build_lame() {
  # Debian's patches touch configure.in and Makefile.am; maintainer mode stays off, so
  # make does not try to re-run automake (which is not installed).
  rm -rf "$B/lame"; mkdir -p "$B/lame"
  ( cd "$B/lame"
    "$SRC/$SRCDIR_lame/configure" --host=$HOST --prefix="$P" --disable-shared --enable-static \
      --disable-frontend --disable-decoder --disable-gtktest --disable-analyzer-hooks
    make -j "$JOBS"
    make install )
}

build_ogg() {
  cmake_lib ogg "$SRC/$SRCDIR_libogg" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
}

build_vorbis() {
  cmake_lib vorbis "$SRC/$SRCDIR_libvorbis" -DBUILD_TESTING=OFF
}

build_opus() {
  # The tarball's CMake build is broken (a missing opus_buildtype.cmake): autotools.
  # configure would add -D_FORTIFY_SOURCE=2, which leaves calls to __memcpy_chk that
  # only libssp provides; defining it first keeps it off.
  rm -rf "$B/opus"; mkdir -p "$B/opus"
  ( cd "$B/opus"
    CPPFLAGS=-D_FORTIFY_SOURCE=0 "$SRC/$SRCDIR_opus/configure" --host=$HOST --prefix="$P" \
      --disable-shared --enable-static --disable-doc --disable-extra-programs --disable-stack-protector
    make -j "$JOBS"
    make install )
}

# Only what the program's command lines need: the file protocol, the demuxers of the
# audio and video containers it accepts, the decoders of the sound they usually carry,
# and the six encoders and muxers of its targets. No network, no devices, no GPL parts.
# --disable-autodetect also turns threads off: w32threads comes back explicitly.
# -static everywhere, or the import libraries beside the static ones win silently.
build_ffmpeg() {
  local options=(
    --enable-cross-compile --arch=x86_64 --target-os=mingw32 --cross-prefix=$HOST-
    --cc=$HOST-gcc-posix --cxx=$HOST-g++-posix --pkg-config=pkg-config --pkg-config-flags=--static
    --prefix="$P" --extra-cflags="-I$P/include" --extra-ldflags="-L$P/lib -static"
    --disable-shared --enable-static --disable-debug --disable-doc --disable-network
    --disable-autodetect --enable-w32threads
    --disable-ffplay --disable-ffprobe --disable-avdevice --disable-swscale --disable-postproc
    --disable-everything
    --enable-libmp3lame --enable-libvorbis --enable-libopus
    --enable-protocol=file
    --enable-demuxer=mov,matroska,avi,mp3,wav,aac,flac,ogg,asf
    --enable-parser=aac,aac_latm,ac3,flac,mpegaudio,opus,vorbis
    --enable-decoder=aac,aac_latm,alac,mp1float,mp2float,mp3float,ac3,eac3,flac,vorbis,opus
    --enable-decoder=wmav1,wmav2,wmapro,wmalossless,adpcm_ms,adpcm_ima_wav
    --enable-decoder=pcm_s16le,pcm_s16be,pcm_s24le,pcm_s24be,pcm_s32le,pcm_s32be
    --enable-decoder=pcm_f32le,pcm_f32be,pcm_f64le,pcm_f64be,pcm_u8,pcm_s8,pcm_alaw,pcm_mulaw
    --enable-encoder=libmp3lame,pcm_s16le,aac,flac,libvorbis,libopus
    --enable-muxer=mp3,wav,ipod,flac,ogg,opus
    --enable-filter=abuffer,abuffersink,aformat,anull,aresample,atrim)
  # The line exactly as run, for the source offer in the licences file; the cache's own
  # folder means nothing to a reader and becomes <prefix>.
  local line
  line=$(printf '%q ' ./configure "${options[@]}")
  printf '%s\n' "${line//$P/<prefix>}" > "$OUT/configure-line.txt"
  rm -rf "$B/ffmpeg"; mkdir -p "$B/ffmpeg"
  ( cd "$B/ffmpeg"
    "$SRC/$SRCDIR_ffmpeg/configure" "${options[@]}"
    make -j "$JOBS" ffmpeg.exe
    # ffmpeg.exe is linked stripped; ffmpeg_g.exe keeps the symbols and is not shipped.
    cp ffmpeg.exe "$OUT/ffmpeg.exe" )
}

build_all() {
  setup_target windows
  local step
  for step in lame ogg vorbis opus ffmpeg; do
    echo "ffmpeg: $step" >&2
    build_$step
  done
}
