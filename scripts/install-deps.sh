#!/bin/sh
# Installs the Debian 12 packages the build and the tests need. As root it
# installs what is missing; otherwise it prints the one command to run.
set -eu
needs_i386=0
packages="cmake ninja-build g++ git clang-format libgtest-dev libgmock-dev libbenchmark-dev libncurses-dev"
# orb-host reads its options with CLI11 (header-only; the cross build too).
packages="$packages libcli11-dev"
# orb-host log's tests run it under tmux against rigctld's dummy radio.
packages="$packages tmux libhamlib-utils"
if [ "${1:-}" = "--all" ]; then
  packages="$packages g++-mingw-w64-i686 googletest wine wine32:i386 xvfb xauth clang libclang-rt-14-dev"
  # The test of orb-host report renders its page in headless Chromium.
  packages="$packages chromium fonts-dejavu-core"
  needs_i386=1
fi
# scripts/check-deb.sh: the Debian package's checker and the manual page reader.
if [ "${1:-}" = "--all" ]; then
  packages="$packages lintian man-db"
fi
# The Wine tests run orb-host.exe in German, Polish and Japanese locales
# (Wine takes its code page from them); localedef makes the missing ones.
if [ "${1:-}" = "--all" ]; then
  packages="$packages locales"
fi
# scripts/fuzz.sh --coverage: clang with its profile runtime and llvm tools.
if [ "${1:-}" = "--coverage" ]; then
  packages="$packages clang libclang-rt-14-dev llvm-14"
fi
# With --all, the German, Polish and Japanese UTF-8 locales of the Wine tests.
make_locales() {
  [ "${1:-}" = "--all" ] || return 0
  for name in de_DE pl_PL ja_JP; do
    locale -a 2>/dev/null | grep -qx "$name.utf8" && continue
    if [ "$(id -u)" != 0 ]; then
      echo "Missing locale $name.UTF-8; make it with (as root): localedef -i $name -f UTF-8 $name.UTF-8"
      exit 1
    fi
    localedef -i "$name" -f UTF-8 "$name.UTF-8"
  done
}
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && { make_locales "${1:-}"; exit 0; }
command="apt-get update && apt-get install -y --no-install-recommends$missing"
[ "$needs_i386" = 1 ] && command="dpkg --add-architecture i386 && $command"
if [ "$(id -u)" != 0 ]; then
  echo "Missing packages:$missing"
  echo "Install them with (as root):"
  echo "  $command"
  exit 1
fi
echo "Installing:$missing"
export DEBIAN_FRONTEND=noninteractive
sh -c "$command" >/tmp/orb-install-deps.log 2>&1 || { tail -20 /tmp/orb-install-deps.log; exit 1; }
make_locales "${1:-}"
