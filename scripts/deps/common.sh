# Shared by deps.sh and ffmpeg.sh: the cache folder, pinned Debian sources checked
# against their .dsc, the MinGW-w64 CMake settings and the licence texts.

# cache_open NAME RECIPE-FILES...: $cache becomes <root>/NAME-<hash of the recipe files>.
# A finished cache is printed and the script ends there; otherwise its lock is taken and
# the folder starts empty, with $SRC for the sources and $JOBS set.
cache_open() {
  local name=$1; shift
  local key root
  key=$(cat "$@" | sha256sum | cut -c1-16)
  root=${KESTROVE_DEPS_CACHE:-/var/cache/kestrove-deps}
  cache=$root/$name-$key
  if [ -f "$cache/complete" ]; then echo "$cache"; exit 0; fi
  mkdir -p "$root"
  exec 9>"$cache.lock"
  flock 9
  if [ -f "$cache/complete" ]; then echo "$cache"; exit 0; fi
  rm -rf "$cache"; mkdir -p "$cache/src" "$cache/logs"
  SRC=$cache/src
  JOBS=${JOBS:-$(nproc)}
  cache_started=$(date +%s)
}

# Drops sources and build trees, marks the cache finished and prints it.
cache_close() {
  cp "$SRC/versions-used.txt" "$cache/versions.txt"
  rm -rf "$cache/build" "$SRC"
  touch "$cache/complete"
  echo "deps: $(basename "$cache") done in $(( $(date +%s) - cache_started )) s" >&2
  echo "$cache"
}

# Fetches one pinned Debian source package into the current folder, checks every
# file against the checksums of its .dsc and unpacks it with Debian's patches.
# When the pinned version is gone from the archive, the nearest newer one is taken.
# usage: fetch_source PACKAGE VERSION  -> prints the unpacked folder's name on stdout
fetch_source() {
  local pkg=$1 want=$2
  local ver=$want
  if ! apt-get source --download-only -q "$pkg=$ver" >&2; then
    local v newer=""
    for v in $(apt-cache showsrc "$pkg" | sed -n 's/^Version: //p' | sort -u); do
      if dpkg --compare-versions "$v" gt "$want"; then
        if [ -z "$newer" ] || dpkg --compare-versions "$v" lt "$newer"; then newer=$v; fi
      fi
    done
    if [ -z "$newer" ]; then
      echo "deps: $pkg $want is gone from the archive and no newer version is offered." >&2
      return 1
    fi
    echo "deps: WARNING: $pkg $want is gone from the archive; taking the nearest newer version, $newer." >&2
    ver=$newer
    apt-get source --download-only -q "$pkg=$ver" >&2
  fi
  local dsc="${pkg}_${ver#*:}.dsc"
  [ -f "$dsc" ] || { echo "deps: $dsc was not downloaded." >&2; return 1; }
  # Each file listed under Checksums-Sha256 must match.
  awk '/^Checksums-Sha256:/{on=1;next} /^[^ ]/{on=0} on&&NF==3{print $1"  "$3}' "$dsc" > "$dsc.sha256"
  [ -s "$dsc.sha256" ] || { echo "deps: $dsc lists no checksums." >&2; return 1; }
  sha256sum --quiet -c "$dsc.sha256" >&2 || { echo "deps: checksum mismatch in $pkg $ver." >&2; return 1; }
  local dir="${pkg}-$(echo "${ver#*:}" | sed 's/-[^-]*$//')"
  rm -rf "$dir"
  # The .dsc signature cannot be checked without Debian's keyring; apt has already
  # checked the .dsc against the signed archive index, and the files against the .dsc.
  dpkg-source -q -x "$dsc" "$dir" >/dev/null 2>&1 || { rm -rf "$dir"; dpkg-source -x "$dsc" "$dir" >&2; }
  echo "$pkg=$ver" >> versions-used.txt
  echo "$dir"
}

# Fetches every package=version line of a versions file into $SRC; the unpacked
# folders become SRCDIR_<package> (dashes as underscores).
fetch_all() {
  local versions=$1
  ( cd "$SRC"
    grep -v '^#' "$versions" | while IFS='=' read -r pkg ver; do
      [ -n "$pkg" ] || continue
      dir=$(fetch_source "$pkg" "$ver")
      echo "SRCDIR_${pkg//-/_}=$dir" >> dirs.env
    done )
  source "$SRC/dirs.env"
}

# Compilers and CMake settings for TARGET ("windows" or "host"), installing into $P and
# building under $B.
setup_target() {
  local target=$1
  export PKG_CONFIG_LIBDIR=$P/lib/pkgconfig PKG_CONFIG_PATH=  # never the build machine's .pc files
  local toolchain=()
  if [ "$target" = windows ]; then
    HOST=x86_64-w64-mingw32
    export CC=$HOST-gcc-posix CXX=$HOST-g++-posix AR=$HOST-ar RANLIB=$HOST-ranlib \
           STRIP=$HOST-strip NM=$HOST-nm WINDRES=$HOST-windres
    cat > "$B/toolchain.cmake" <<TC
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
    toolchain=(-DCMAKE_TOOLCHAIN_FILE="$B/toolchain.cmake")
  else
    unset HOST
    export CC=gcc CXX=g++ AR=ar RANLIB=ranlib
  fi
  CMAKE_COMMON=(-G Ninja "${toolchain[@]}" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$P"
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

# copy_licence PACKAGE SOURCE-DIR FILES...: into $cache/licenses/PACKAGE, with its version.
copy_licence() {
  local pkg=$1 dir=$2; shift 2
  local lic=$cache/licenses/$pkg
  mkdir -p "$lic"
  grep "^$pkg=" "$SRC/versions-used.txt" | cut -d= -f2 > "$lic/version"
  local f; for f in "$@"; do
    cp "$SRC/$dir/$f" "$lic/$(echo "$f" | tr / _)"
  done
}
