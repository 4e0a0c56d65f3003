#!/bin/sh
# orb-host crosscheck on a generated contest of 3,000 logs of 1,500 QSOs
# (4.5 million QSOs, tools/make-contest-log.py --contest), beside its goals:
#  - `crosscheck --jobs N` (N the number of cores) done in at most 60 s;
#  - its peak memory at most 2 GB: the maximum resident set size that
#    /usr/bin/time reports, that of orb-host itself (each of its reading
#    processes holds one log at a time, a few MB);
#  - at least 10 times faster than `crosscheck --jobs 1`.
# It also checks that both runs find every planted fault and nothing else.
# The machine's load before each run is printed beside: on a machine that
# others use, measure when it is low.
# Usage: scripts/bench-crosscheck.sh [JOBS] [LOGS] [QSOS]
#        (default: the number of cores, 3000, 1500)
# Builds orb-host with the bench preset (Release) first.
set -eu
cd "$(dirname "$0")/.."
for tool in python3 /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "bench-crosscheck.sh needs $tool (apt-get install python3 time)"; exit 1; }
done
cores=$(nproc)
jobs=${1:-$cores}
logs=${2:-3000}
qsos=${3:-1500}
cmake --preset bench >/dev/null
cmake --build --preset bench --target orb-host >/dev/null
host=build/bench/tools/orb-host/orb-host
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 tools/make-contest-log.py --contest "$logs" --qsos "$qsos" --seed 11 --faults "$logs" \
  --folder "$work/logs" --truth "$work/truth.csv"
load() { cut -d' ' -f1 /proc/loadavg; }

# Runs crosscheck with JOBS into folder OUT; sets seconds and mb.
run() {
  /usr/bin/time -o "$work/time" -f "%e %M" "$host" crosscheck "$work/logs" -o "$work/$2" --jobs "$1" \
    >/dev/null 2>"$work/err" || { cat "$work/err"; exit 1; }
  seconds=$(awk '{ print $1 }' "$work/time")
  mb=$(awk '{ printf "%.0f", $2 / 1024 }' "$work/time")
}

# Every planted fault found, nothing else, and the clock offsets.
exact() {
  python3 - "$work/truth.csv" "$work/$1" <<'PY'
import csv, sys
truth, offsets = set(), {}
for line in open(sys.argv[1]):
    f = line.strip().split(",")
    if f[0] == "qso":
        truth.add((f[1], f[2], f[3], f[4]))
    elif f[0] == "offset":
        offsets[f[1]] = f[2]
found = {(r["log"], r["line"], r["status"], r["correct_call"])
         for r in csv.DictReader(open(sys.argv[2] + "/qsos.csv")) if r["status"] != "ok"}
clocks = sum(r["clock_offset"] != offsets.get(r["call"], "0")
             for r in csv.DictReader(open(sys.argv[2] + "/results.csv")))
print("%d planted, %d missed, %d found beyond them, %d clock offsets wrong"
      % (len(truth), len(truth - found), len(found - truth), clocks))
sys.exit(0 if truth == found and clocks == 0 else 1)
PY
}

load_many=$(load)
run "$jobs" many
many=$seconds many_mb=$mb
echo "crosscheck --jobs $jobs: $many s, peak $many_mb MB (load $load_many)"
exact many
load_one=$(load)
run 1 one
one=$seconds
echo "crosscheck --jobs 1: $one s, peak $mb MB (load $load_one)"
exact one
cmp -s "$work/many/qsos.csv" "$work/one/qsos.csv" || { echo "qsos.csv differs between the runs"; exit 1; }
awk -v one="$one" -v many="$many" -v mb="$many_mb" -v jobs="$jobs" 'BEGIN {
  speedup = one / many
  printf "%d s with --jobs %d (goal at most 60 s): %s\n", many, jobs, (many <= 60 ? "meets it" : "misses it")
  printf "peak memory %d MB (goal at most 2048 MB): %s\n", mb, (mb <= 2048 ? "meets it" : "misses it")
  printf "speed-up %.1fx over --jobs 1 (goal at least 10x): %s\n", speedup, (speedup >= 10 ? "meets it" : "misses it")
}'
