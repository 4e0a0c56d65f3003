#!/bin/sh
# orb-host score on generated logs, beside its goals:
#  - peak memory (maximum resident set size, as /usr/bin/time -v reports it)
#    of `score`, `cabrillo`, `adif` and `report` on a 50 MB log of 670,000
#    QSOs, and of `adif` on a 49 MB log of short lines whose host log is
#    larger than the 64 MB the module's export reads; goal: below 150 MB
#    each. With the mingw cross compiler and Wine at hand the same for the
#    32-bit orb-host.exe under Wine (the peak resident memory, VmHWM, of its
#    process), built with the mingw preset and stripped;
#  - the speed-up of `score --jobs N` over `score --jobs 1` on 1,000 logs of
#    1,000 QSOs, N the number of cores; goal: at least 0.7 times N. The
#    machine's load before each timing is printed beside: on a machine that
#    others use, measure when it is low. Each timing is the best of three;
#  - the time of `report` on three logs of 8,000 QSOs against `score` on
#    them; goal: within 2x;
#  - the time of `check` of a definition of 80,000 BAND= lines (it grows
#    with the bands, not with their square);
#  - the time of `score` of the 670,000-QSO log against the module's own
#    time on the same QSOs (bench/score_bench.cc: the same exports straight
#    into the same libORB.so, in this run); goal: within 2x. The CPU times
#    of both are printed beside.
# Usage: scripts/bench-host.sh [--memory] [JOBS]   (default: the number of cores)
# With --memory only the peak memory is measured.
# Builds orb-host with the bench preset (Release) first.
set -eu
cd "$(dirname "$0")/.."
for tool in python3 /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "bench-host.sh needs $tool (apt-get install python3 time)"; exit 1; }
done
memory_only=false
if [ "${1:-}" = "--memory" ]; then
  memory_only=true
  shift
fi
cores=$(nproc)
jobs=${1:-$cores}
cmake --preset bench >/dev/null
cmake --build --preset bench --target orb-host ORB score_bench >/dev/null
host=build/bench/tools/orb-host/orb-host
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 tools/make-contest-log.py --qsos 670000 --seed 7 > "$work/big.cbr"
$memory_only || python3 tools/make-contest-log.py --logs 1000 --qsos 1000 --folder "$work/logs"

# The peak memory of a command in MB; its output is thrown away.
peak_mb() {
  /usr/bin/time -o "$work/time" -f %M "$@" >/dev/null 2>&1
  awk '{ printf "%.0f", $1 / 1024 }' "$work/time"
}
load() { cut -d' ' -f1 /proc/loadavg; }
# The best of three wall-clock times of a command, in seconds.
best_seconds() {
  best=""
  for run in 1 2 3; do
    start=$(date +%s.%N)
    "$@" >"$work/out" 2>/dev/null
    end=$(date +%s.%N)
    best=$(echo "$start $end ${best:-0}" | awk '{ t = $2 - $1; if ($3 > 0 && $3 < t) t = $3; printf "%.3f", t }')
  done
  echo "$best"
}

# The peak resident memory in MB of the Windows process of orb-host.exe
# ($win_host, an absolute path) run under Wine with the arguments given,
# read from /proc while it runs; its output is thrown away.
wine_peak_mb() {
  sh scripts/wine-run.sh "$win_host" "$@" >/dev/null 2>&1 &
  runner=$!
  peak=0
  while kill -0 "$runner" 2>/dev/null; do
    for pid in $(pgrep -f "^$win_host " 2>/dev/null); do
      hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
      [ -n "$hwm" ] && [ "$hwm" -gt "$peak" ] && peak=$hwm
    done
    sleep 0.05
  done
  wait "$runner" || true
  echo "$peak" | awk '{ printf "%.0f", $1 / 1024 }'
}

# A log of 49 MB whose QSO lines are as short as they can be: its host log
# passes the 64 MB the module's export reads.
python3 tools/make-contest-log.py --qsos 870000 --seed 8 | tr -s ' ' > "$work/short.cbr"
size_mb=$(wc -c < "$work/big.cbr" | awk '{ printf "%.1f", $1 / 1048576 }')
short_mb=$(wc -c < "$work/short.cbr" | awk '{ printf "%.1f", $1 / 1048576 }')
# The four commands on the big log, then adif of the short one; "$1" runs
# them (peak_mb "$host" or wine_peak_mb) and "$2" names the program.
memory_of_commands() {
  run=$1
  score_mb=$($run score "$work/big.cbr")
  cabrillo_mb=$($run cabrillo "$work/big.cbr" -o "$work/big-out.cbr")
  adif_mb=$($run adif "$work/big.cbr" -o "$work/big.adi")
  report_mb=$($run report "$work/big.cbr" -o "$work/big.html")
  short_adif_mb=$($run adif "$work/short.cbr" -o "$work/short.adi")
  short_records=$(grep -o '<eor>' "$work/short.adi" | wc -l)
  echo "$2, log of 670,000 QSOs ($size_mb MB): peak memory of score $score_mb MB, cabrillo $cabrillo_mb MB, adif $adif_mb MB, report $report_mb MB (goal below 150 MB each)"
  echo "$2, log of 870,000 short QSO lines ($short_mb MB): adif exports $short_records QSOs, peak memory $short_adif_mb MB (goal below 150 MB)"
  for mb in $score_mb $cabrillo_mb $adif_mb $report_mb $short_adif_mb; do
    [ "$mb" -lt 150 ] || { echo "$2: peak memory of $mb MB misses the goal"; break; }
  done
  rm -f "$work/big-out.cbr" "$work/big.adi" "$work/big.html" "$work/short.adi"
}
linux_peak_mb() { peak_mb "$host" "$@"; }
memory_of_commands linux_peak_mb "orb-host (load $(load))"
linux_score_mb=$score_mb
if command -v i686-w64-mingw32-g++ >/dev/null && command -v wine >/dev/null; then
  cmake --preset mingw >/dev/null
  cmake --build --preset mingw --target orb-host >/dev/null
  # Stripped, as the package ships them: Wine reads a program's debug
  # sections into memory with the rest of the image (about 67 MB here).
  built=build/mingw/tools/orb-host
  mkdir -p "$work/win"
  cp -r "$built/ZarvoAdifTags.txt" "$built/data" "$work/win/"
  i686-w64-mingw32-strip -o "$work/win/orb-host.exe" "$built/orb-host.exe"
  i686-w64-mingw32-strip -o "$work/win/ORB.dll" "$built/ORB.dll"
  win_host=$work/win/orb-host.exe
  export ORB_WINEPREFIX="$PWD/build/mingw/wineprefix"
  memory_of_commands wine_peak_mb "orb-host.exe under Wine (load $(load))"
else
  echo "orb-host.exe under Wine: not measured (needs the mingw cross compiler and Wine)"
fi
score_mb=$linux_score_mb
$memory_only && exit 0

set -- "$work"/logs/*.cbr
load_one=$(load)
one=$(best_seconds "$host" score --jobs 1 "$@")
cp "$work/out" "$work/one"
load_many=$(load)
many=$(best_seconds "$host" score --jobs "$jobs" "$@")
cmp -s "$work/out" "$work/one" || { echo "score --jobs $jobs differs from score --jobs 1"; exit 1; }
echo "1,000 logs of 1,000 QSOs: --jobs 1 ${one} s (load $load_one), --jobs $jobs ${many} s (load $load_many)"
awk -v one="$one" -v many="$many" -v cores="$cores" -v score="$score_mb" 'BEGIN {
  speedup = one / many; goal = 0.7 * cores
  printf "speed-up %.1fx on %d cores (goal %.1fx): %s\n", speedup, cores, goal, (speedup >= goal ? "meets it" : "misses it")
  printf "peak memory of score %d MB (goal below 150 MB): %s\n", score, (score < 150 ? "meets it" : "misses it")
}'

n=0
for call in K1ORB W1ORB DL2ORB; do
  n=$((n + 1))
  python3 tools/make-contest-log.py --call "$call" --qsos 8000 --seed $((20 + n)) > "$work/report-$n.cbr"
done
set -- "$work"/report-1.cbr "$work"/report-2.cbr "$work"/report-3.cbr
scored=$(best_seconds "$host" score "$@")
reported=$(best_seconds "$host" report "$@" -o "$work/report.html")
awk -v score="$scored" -v report="$reported" 'BEGIN {
  ratio = report / score
  printf "3 logs of 8,000 QSOs: score %.3f s, report %.3f s: %.2fx (goal within 2x): %s\n", score, report, ratio, (ratio <= 2 ? "meets it" : "misses it")
}'

# A definition that lists 80,000 bands: check asks the module for the
# limits of each by name.
mkdir -p "$work/bands/Contests"
cp data/cty.dat "$work/bands/"
{ grep -v '^BAND=' data/contests/ORB-CW.def
  awk 'BEGIN { for (i = 0; i < 80000; i++) printf "BAND=%d,%d,%d,3,2,3\r\n", i, 1000 + 10 * i, 1005 + 10 * i }'
} > "$work/bands/Contests/many.def"
checked=$(best_seconds "$host" check --contest "$work/bands/Contests/many.def")
echo "check of a definition of 80,000 BAND= lines: $checked s (load $(load))"

# The module's own time on the big log's QSOs: the best of three replays,
# then the best of three runs of score on the log. Beside the wall-clock
# times, which follow the machine's load, the CPU times (user and system)
# of both, which follow it less.
load_module=$(load)
ORB_HOST_EXE="$host" ORB_BENCH_LOG="$work/big.cbr" build/bench/bench/score_bench \
  --benchmark_format=json > "$work/module.json" 2>/dev/null
# The best of three runs of one of score_bench's benchmarks: "WALL CPU" in seconds.
bench_seconds() {
  python3 -c '
import json, sys
runs = [b for b in json.load(open(sys.argv[1]))["benchmarks"]
        if b.get("run_type") == "iteration" and b["name"].startswith(sys.argv[2] + "/")]
print("%.3f %.3f" % (min(b["real_time"] for b in runs) / 1000, min(b["cpu_time"] for b in runs) / 1000))' "$work/module.json" "$1"
}
module=$(bench_seconds BM_ModuleReplayOfTheLog)
reading=$(bench_seconds BM_HostReadingOfTheLog)
load_score=$(load)
scored=""
for run in 1 2 3; do
  start=$(date +%s.%N)
  /usr/bin/time -o "$work/cpu" -f "%U %S" "$host" score "$work/big.cbr" >"$work/out" 2>/dev/null
  end=$(date +%s.%N)
  scored=$(echo "$start $end $(cat "$work/cpu") ${scored:-0 0}" | awk '{
    wall = $2 - $1; cpu = $3 + $4
    if ($5 > 0 && $5 < wall) wall = $5
    if ($6 > 0 && $6 < cpu) cpu = $6
    printf "%.3f %.3f", wall, cpu }')
done
echo "$scored $module" | awk -v ls="$load_score" -v lm="$load_module" '{
  ratio = $1 / $3
  printf "log of 670,000 QSOs: score %.3f s (load %s), the module on its QSOs %.3f s (load %s): %.2fx (goal within 2x): %s\n", $1, ls, $3, lm, ratio, (ratio <= 2 ? "meets it" : "misses it")
  printf "  CPU time: score %.3f s, the module %.3f s: %.2fx\n", $2, $4, $2 / $4
}'
echo "  of score's time, orb-host's two passes over the log's lines (overview and replay): $(echo "$reading" | cut -d' ' -f1) s"
