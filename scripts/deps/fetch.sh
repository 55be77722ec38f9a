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
