#!/bin/sh
# Builds the Windows package (the zip cpack makes under build/mingw) and
# checks it: every file it must hold and nothing else, binaries without
# debug information, the install note with CR LF line ends, and the
# packaged orb-host.exe running its demo from its own folder under Wine
# with no data folder named, unpacked in a folder with letters outside the
# code page.
set -eu
cd "$(dirname "$0")/.."
build=build/mingw
fail() {
  echo "package check: $*" >&2
  exit 1
}

rm -f "$build"/ORB-*-win32.zip
(cd "$build" && cpack -G ZIP >/dev/null)
zip=$(ls "$build"/ORB-*-win32.zip)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && cmake -E tar xf "$OLDPWD/$zip")
root="$work/$(basename "$zip" .zip)"
[ -d "$root" ] || fail "$zip holds no folder $(basename "$zip" .zip)"

expected="INSTALL.txt
ORB.dll
ORBLogo.bmp
ZarvoAdifTags.txt
data/ORBLogo.bmp
data/README.md
data/ZarvoAdifTags.txt
data/contests/ORB-CW.def
data/contests/ORB-SSB.def
data/cty.dat
data/sample-log-cw.cbr
include/orb.h
orb-host.exe"
held=$(cd "$root" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$held" = "$expected" ] || fail "the zip holds
$held
expected
$expected"

for binary in ORB.dll orb-host.exe; do
  if i686-w64-mingw32-objdump -h "$root/$binary" | grep -q '\.debug'; then
    fail "$binary carries debug information"
  fi
done

cr=$(printf '\r')
lines=$(wc -l <"$root/INSTALL.txt")
crlf=$(grep -c "$cr\$" "$root/INSTALL.txt" || true)
[ "$lines" -gt 0 ] && [ "$lines" = "$crlf" ] || fail "INSTALL.txt: $crlf of $lines lines end with CR LF"

[ "$(head -c 2 "$root/ORBLogo.bmp")" = "BM" ] || fail "ORBLogo.bmp is no bitmap"

# Unpacked under a user folder whose letters the code page (1252, German)
# lacks, as a user's own folder may be named.
locale -a | grep -qx de_DE.utf8 || fail "the locale de_DE.UTF-8 is missing (scripts/install-deps.sh --all makes it)"
home="$work/Łukasz Źdźbło"
mkdir "$home"
mv "$root" "$home/"
root="$home/$(basename "$root")"
out=$(cd "$work" && LC_ALL=de_DE.UTF-8 ORB_WINEPREFIX="$OLDPWD/$build/wineprefix" \
  sh "$OLDPWD/scripts/wine-run.sh" "$root/orb-host.exe" demo 2>&1) ||
  fail "orb-host.exe demo failed in the package, unpacked in $home:
$out"
echo "$out" | grep -q "Score: *[1-9]" || fail "orb-host.exe demo printed no score:
$out"
if echo "$out" | grep -q "module message"; then
  fail "orb-host.exe demo showed module messages in $home:
$out"
fi
echo "package check: $zip holds what it must; ORB.dll $(wc -c <"$root/ORB.dll") bytes, orb-host.exe $(wc -c <"$root/orb-host.exe") bytes, stripped"
