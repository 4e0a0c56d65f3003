#!/bin/sh
# Builds the Debian package (cpack under build/linux, after the Linux build)
# and checks it: lintian finds no error, it holds every file it must and
# nothing else, and, unpacked into a folder of its own, its orb-host runs
# the demo on the packaged data with the packaged module, its manual page
# reads without a warning and its bash completion completes the commands.
set -eu
cd "$(dirname "$0")/.."
build=${1:-build/linux}
fail() {
  echo "deb check: $*" >&2
  exit 1
}

rm -f "$build"/orb_*.deb
(cd "$build" && cpack -G DEB >cpack-deb.txt 2>&1) || fail "cpack failed:
$(cat "$build/cpack-deb.txt")"
deb=$(ls "$build"/orb_*.deb)

lintian --fail-on error "$deb" >"$build/lintian.txt" 2>&1 ||
  fail "lintian finds errors in $deb:
$(cat "$build/lintian.txt")"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root="$work/unpacked"
dpkg-deb -x "$deb" "$root"

expected="usr/bin/orb-host
usr/include/orb.h
usr/lib/libORB.so
usr/share/bash-completion/completions/orb-host
usr/share/doc/orb/changelog.gz
usr/share/doc/orb/copyright
usr/share/man/man1/orb-host.1.gz
usr/share/orb/ORBLogo.bmp
usr/share/orb/README.md
usr/share/orb/ZarvoAdifTags.txt
usr/share/orb/contests/ORB-CW.def
usr/share/orb/contests/ORB-SSB.def
usr/share/orb/cty.dat
usr/share/orb/sample-log-cw.cbr"
held=$(cd "$root" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$held" = "$expected" ] || fail "the package holds
$held
expected
$expected"

# From another folder, with no data folder named: orb-host finds the data in
# ../share/orb and the module in ../lib beside its bin/.
out=$(cd "$work" && LD_DEBUG=files "$root/usr/bin/orb-host" demo 2>"$work/loader.txt") ||
  fail "the packaged orb-host demo failed:
$out"
echo "$out" | grep -q "^Log: $root/usr/share/orb/sample-log-cw.cbr " ||
  fail "the packaged orb-host demo did not score the packaged sample log:
$out"
echo "$out" | grep -q "Score: *[1-9]" || fail "the packaged orb-host demo printed no score:
$out"
grep -q "file=$root/usr/bin/../lib/libORB.so " "$work/loader.txt" ||
  fail "the packaged orb-host did not load the packaged libORB.so"

warnings=$(man --warnings -E UTF-8 -l -Tutf8 -Z "$root/usr/share/man/man1/orb-host.1.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the manual page reads with warnings:
$warnings"

completed=$(bash -c '. "$1"; COMP_WORDS=(orb-host sc); COMP_CWORD=1; _orb_host; echo "${COMPREPLY[*]}"' \
  sh "$root/usr/share/bash-completion/completions/orb-host")
[ "$completed" = score ] || fail "the bash completion completes 'orb-host sc' to '$completed'"

echo "deb check: $deb holds what it must, lintian finds no error ($(grep -c '^W:' "$build/lintian.txt" || true) warning(s)), and its orb-host runs its demo from the unpacked package"
