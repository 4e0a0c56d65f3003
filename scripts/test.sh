#!/bin/sh
# Checks the layout of every C and C++ file, builds everything and runs every
# test: the Linux suite and the Debian package, the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, the same suite built for
# 32-bit Windows and the Windows DLL's tests under Wine, and bounded fuzzing
# runs.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh --all
jobs=$(nproc 2>/dev/null || echo 2)

echo "==> format: every C and C++ file as .clang-format says"
sh scripts/check-format.sh
echo "==> commits: subjects within 72 characters"
sh scripts/check-commits.sh

# Every build here fails on a warning (ORB_WERROR).
run() {
  preset=$1
  echo "==> $preset: configure, build, test"
  cmake --preset "$preset" -DORB_WERROR=ON >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset"
}

run linux
echo "==> package: the Debian package of the Linux build"
sh scripts/check-deb.sh
run sanitize
run mingw
echo "==> package: the Windows zip and what it holds"
sh scripts/check-package.sh
if [ -x scripts/fuzz.sh ]; then
  echo "==> fuzz: bounded runs"
  # fuzz.sh configures the fuzz preset again, keeping this cached setting.
  cmake --preset fuzz -DORB_WERROR=ON >/dev/null
  scripts/fuzz.sh --bounded
fi
echo "==> all test stages passed"
