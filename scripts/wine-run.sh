#!/bin/sh
# Runs a Windows program of the mingw build under Wine inside a virtual
# display, in one reusable, quiet Wine prefix kept in the build tree.
set -eu
program="$1"
shift
build_dir=$(cd "$(dirname "$program")" && pwd)
while [ "$build_dir" != "/" ] && [ ! -f "$build_dir/CMakeCache.txt" ]; do build_dir=$(dirname "$build_dir"); done
export WINEPREFIX="${ORB_WINEPREFIX:-$build_dir/wineprefix}"
export WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  env -u DISPLAY wineboot -i >/dev/null 2>&1 || true
  wineserver -w || true
  env -u DISPLAY wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 || true
  wineserver -w || true
fi
wineserver -k 2>/dev/null || true
exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
  sh -c 'wine "$0" "$@"; rc=$?; wineserver -k 2>/dev/null; exit $rc' "$program" "$@"
