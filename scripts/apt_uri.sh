#!/usr/bin/env bash
# Prints the URI through which this machine reaches Debian's archive, so that the source
# entries setup.sh writes go the same way (a mirror, a proxy, a mirror+file list...).
# It is the first URI of the first enabled "deb" entry, in the order apt reads them
# (sources.list, then sources.list.d/*.list and *.sources by name), whose suite is this
# release (or its -updates, -backports, -proposed-updates) or stable, testing, unstable,
# sid, and whose components hold main. Security entries (suite or path ending in
# -security), other vendors' archives and cdrom: entries are passed over.
# usage: apt_uri.sh [ROOT]   ROOT (default /) holds etc/apt and etc/os-release.
# Without such an entry it says what it looked for on stderr and exits 1.
set -euo pipefail
root=${1:-}
root=${root%/}

codename=
if [ -f "$root/etc/os-release" ]; then
  codename=$(sed -n 's/^VERSION_CODENAME=["'\'']\{0,1\}\([^"'\'']*\).*/\1/p' "$root/etc/os-release")
fi

export LC_ALL=C  # apt reads sources.list.d in byte order of the names
for file in "$root/etc/apt/sources.list" "$root"/etc/apt/sources.list.d/*; do
  case $file in *.list) deb822=0 ;; *.sources) deb822=1 ;; *) continue ;; esac
  [ -f "$file" ] || continue
  uri=$(awk -v codename="$codename" -v deb822="$deb822" '
    # This release or one of its update suites; never a -security one.
    function ok_suite(s,  base) {
      base = s; sub(/-(updates|backports|proposed-updates)$/, "", base)
      return (codename != "" && base == codename) || base ~ /^(stable|testing|unstable|sid)$/
    }
    function ok_uri(u) {
      if (u ~ /^cdrom:/) return 0
      sub(/\/+$/, "", u)
      return u !~ /-security$/
    }
    function has_word(list, w,  n, a, i) {
      n = split(list, a, /[ \t]+/)
      for (i = 1; i <= n; i++) if (a[i] == w) return 1
      return 0
    }
    function found(u) { print u; done = 1; exit 0 }

    # One stanza of a .sources file, its fields gathered in f[].
    function stanza(  n, a, i, s) {
      if (!has_word(f["types"], "deb") || !has_word(f["components"], "main")) return
      if (tolower(f["enabled"]) ~ /^[ \t]*(no|false|off|without|disable)[ \t]*$/) return
      s = 0; n = split(f["suites"], a, /[ \t]+/)
      for (i = 1; i <= n; i++) if (ok_suite(a[i])) s = 1
      if (!s) return
      n = split(f["uris"], a, /[ \t]+/)
      for (i = 1; i <= n; i++) if (a[i] != "" && ok_uri(a[i])) found(a[i])
    }

    { sub(/\r$/, "") }

    deb822 {
      if ($0 ~ /^#/) next
      if ($0 ~ /^[ \t]*$/) { stanza(); split("", f); field = ""; next }
      if ($0 ~ /^[ \t]/) { if (field != "") f[field] = f[field] " " $0; next }
      i = index($0, ":"); if (i == 0) next
      field = tolower(substr($0, 1, i - 1))
      f[field] = substr($0, i + 1)
      next
    }

    # The one-line format: deb [options] uri suite component...
    {
      sub(/#.*/, "")
      if ($1 != "deb") next
      i = 2
      if ($i ~ /^\[/) { while (i <= NF && $i !~ /\]$/) i++; i++ }
      u = $i; s = $(i + 1)
      c = ""; for (j = i + 2; j <= NF; j++) c = c " " $j
      if (u != "" && ok_uri(u) && ok_suite(s) && has_word(c, "main")) found(u)
    }

    # The last stanza ends with the file.
    END { if (deb822 && !done) stanza() }
  ' "$file")
  if [ -n "$uri" ]; then echo "$uri"; exit 0; fi
done

release=${codename:-this release}
echo "setup: found no Debian archive to fetch source packages from. Looked for an enabled \"deb\"" \
  "entry of $release, stable, testing, unstable or sid, not -security, with component main," \
  "in $root/etc/apt/sources.list and $root/etc/apt/sources.list.d/*.list, *.sources." >&2
exit 1
