#!/bin/sh
# orb-host score on generated logs, beside its goals:
#  - peak memory (maximum resident set size, as /usr/bin/time -v reports it)
#    of `score` and of `adif` on a 50 MB log of 670,000 QSOs; goal for score:
#    below 150 MB;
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
# Usage: scripts/bench-host.sh [JOBS]   (default: the number of cores)
# Builds orb-host with the bench preset (Release) first.
set -eu
cd "$(dirname "$0")/.."
for tool in python3 /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "bench-host.sh needs $tool (apt-get install python3 time)"; exit 1; }
done
cores=$(nproc)
jobs=${1:-$cores}
cmake --preset bench >/dev/null
cmake --build --preset bench --target orb-host ORB score_bench >/dev/null
host=build/bench/tools/orb-host/orb-host
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 tools/make-contest-log.py --qsos 670000 --seed 7 > "$work/big.cbr"
python3 tools/make-contest-log.py --logs 1000 --qsos 1000 --folder "$work/logs"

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

size_mb=$(wc -c < "$work/big.cbr" | awk '{ printf "%.1f", $1 / 1048576 }')
score_mb=$(peak_mb "$host" score "$work/big.cbr")
adif_mb=$(peak_mb "$host" adif "$work/big.cbr" -o "$work/big.adi")
echo "log of 670,000 QSOs ($size_mb MB): peak memory of score $score_mb MB (goal below 150 MB), of adif $adif_mb MB"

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
