#!/usr/bin/env bash
# scripts/apt_uri.sh on sample machines: each case lays out etc/apt and etc/os-release in a
# folder of its own and checks the URI printed, or the sentence and exit code when none fits.
# usage: apt_uri_test.sh PATH-TO-apt_uri.sh
set -uo pipefail
reader=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0 failed=0

# machine NAME [CODENAME]: a fresh root whose release is CODENAME (default bookworm, "-" for none).
machine() {
  root=$work/$1
  mkdir -p "$root/etc/apt/sources.list.d"
  if [ "${2:-bookworm}" = - ]; then
    printf 'PRETTY_NAME="Debian GNU/Linux trixie/sid"\nID=debian\n' > "$root/etc/os-release"
  else
    printf 'PRETTY_NAME="Debian GNU/Linux"\nVERSION_CODENAME=%s\nID=debian\n' "${2:-bookworm}" > "$root/etc/os-release"
  fi
}

expect() {  # expect WANTED-URI: the reader prints it and succeeds
  local got rc
  got=$("$reader" "$root" 2>"$work/stderr"); rc=$?
  if [ $rc = 0 ] && [ "$got" = "$1" ] && [ ! -s "$work/stderr" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL $(basename "$root"): wanted $1, got '$got' (exit $rc) $(cat "$work/stderr")"
  fi
}

expect_none() {  # the reader says what it looked for and fails
  local got rc wanted
  got=$("$reader" "$root" 2>"$work/stderr"); rc=$?
  wanted="setup: found no Debian archive to fetch source packages from. Looked for an enabled \"deb\" entry of $1, stable, testing, unstable or sid, not -security, with component main, in $root/etc/apt/sources.list and $root/etc/apt/sources.list.d/*.list, *.sources."
  if [ $rc = 1 ] && [ -z "$got" ] && [ "$(cat "$work/stderr")" = "$wanted" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL $(basename "$root"): wanted exit 1 and: $wanted"
    echo "     got '$got' (exit $rc): $(cat "$work/stderr")"
  fi
}

# deb822: security first, a disabled stanza, comments inside a stanza, both types in one
# stanza, several URIs on lines of their own, an embedded key whose lines look like fields, no blank line at the end.
machine deb822
cat > "$root/etc/apt/sources.list.d/debian.sources" <<'EOF'
# The machine's archive
Types: deb
URIs: http://mirror.example/archive-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://proxy.example/archive
Suites: bookworm-security
Components: main

Enabled: no
Types: deb
URIs: http://old.example/archive
Suites: bookworm
Components: main

types: deb-src deb
# comment between fields
URIs:
  http://mirror.example/archive/
  http://second.example/archive
Suites: bookworm bookworm-updates
Components: contrib main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 Suites: sid
 URIs: http://wrong.example/archive
 .
 -----END PGP PUBLIC KEY BLOCK-----
EOF
printf 'Types: deb\nURIs: http://later.example/archive\nSuites: bookworm\nComponents: main\n' \
  > "$root/etc/apt/sources.list.d/later.sources"
expect http://mirror.example/archive/

# The stanza that fits is the last one of its file and the file has no final newline.
machine deb822-last
printf 'Types: deb\nURIs: http://mirror.example/archive-security\nSuites: bookworm-security\nComponents: main\n\n\n' \
  > "$root/etc/apt/sources.list.d/debian.sources"
printf 'Types: deb\nURIs: mirror+file:///etc/apt/mirrors/debian.list\nSuites: bookworm\nComponents: main' \
  >> "$root/etc/apt/sources.list.d/debian.sources"
expect mirror+file:///etc/apt/mirrors/debian.list

# The one-line format: comments, deb-src, options in brackets (one word or spaced), a
# security entries first (a path ending in -security is the security archive whatever its
# suite), a cdrom, a trailing comment.
machine one-line
cat > "$root/etc/apt/sources.list" <<'EOF'
# deb http://commented.example/archive bookworm main
deb-src http://src.example/archive bookworm main
deb [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://mirror.example/archive-security bookworm-security main
deb http://mirror.example/archive-security/ bookworm/updates main
deb http://mirror.example/archive-security/ bookworm main
deb cdrom:[Debian GNU/Linux 12.5.0 _Bookworm_ - Official amd64 DVD Binary-1]/ bookworm main
deb [ arch=amd64 trusted=no ] http://proxy.example:3142/archive bookworm contrib main non-free-firmware # through the proxy
deb http://later.example/archive bookworm main
EOF
expect http://proxy.example:3142/archive

# apt's order: sources.list, then sources.list.d by name, *.list as well as *.sources; other
# vendors' archives (their own suite, or no main component) and other file names don't count.
machine order
echo '# nothing here' > "$root/etc/apt/sources.list"
d=$root/etc/apt/sources.list.d
echo 'deb http://aaa.example/archive bookworm main' > "$d/0-disabled.list.save"
echo 'deb [signed-by=/usr/share/keyrings/vendor.gpg] http://vendor.example/node nodistro main' > "$d/1-vendor.list"
echo 'deb http://vendor.example/linux/archive bookworm stable' > "$d/2-vendor.list"
printf 'Types: deb\nURIs: http://vendor.example/pg\nSuites: bookworm-pgdg\nComponents: main\n' > "$d/3-vendor.sources"
echo 'deb http://mirror.example/archive bookworm-updates main' > "$d/4-debian.list"
printf 'Types: deb\nURIs: http://later.example/archive\nSuites: bookworm\nComponents: main\n' > "$d/5-debian.sources"
expect http://mirror.example/archive

# A machine without a codename (sid) names its suite unstable; one release's machine
# skips another release's entry.
machine sid -
printf 'deb http://old.example/archive bookworm main\ndeb http://mirror.example/archive unstable main\n' \
  > "$root/etc/apt/sources.list"
expect http://mirror.example/archive

# Nothing that fits: security and vendors' entries only, or no sources at all.
machine none-fit
printf 'Types: deb\nURIs: http://mirror.example/archive-security\nSuites: bookworm-security\nComponents: main\n' \
  > "$root/etc/apt/sources.list.d/debian.sources"
echo 'deb http://vendor.example/node nodistro main' > "$root/etc/apt/sources.list.d/vendor.list"
printf 'Enabled: false\nTypes: deb\nURIs: http://mirror.example/archive\nSuites: bookworm\nComponents: main\n' \
  > "$root/etc/apt/sources.list.d/off.sources"
expect_none bookworm

machine empty
expect_none bookworm
machine empty-sid -
rmdir "$root/etc/apt/sources.list.d"
expect_none "this release"

echo "$passed passed, $failed failed"
[ $failed = 0 ]
