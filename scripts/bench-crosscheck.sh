#!/bin/sh
# orb-host crosscheck on a generated contest of 3,000 logs of 1,500 QSOs
# (4.5 million QSOs, tools/make-contest-log.py --contest), beside its goals:
#  - `crosscheck --jobs N` (N the number of cores) done in at most 60 s;
#  - its peak memory at most 2 GB: the maximum resident set size that
#    /usr/bin/time reports, that of orb-host itself (each of its reading
#    processes holds one log at a time, a few MB);
#  - at least 10 times faster than `crosscheck --jobs 1`.
# It also checks that both runs find every planted fault and nothing else,
# and that they write the same files byte for byte. Each run's CPU time
# (orb-host and its processes) beside its wall time, its stages
# (crosscheck --timings) and the machine's load before and after it are
# printed too: on a machine that others use the speed-up cannot exceed the
# cores left free, so measure when the load is low.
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

# Runs crosscheck with JOBS into folder OUT (and --timings: each stage's
# time on standard error); sets seconds, cpu (user + system seconds of
# orb-host and its processes), ratio (cpu / seconds), mb, and the load
# before and after.
run() {
  before=$(load)
  /usr/bin/time -o "$work/time" -f "%e %U %S %M" "$host" crosscheck "$work/logs" -o "$work/$2" \
    --jobs "$1" --timings >/dev/null 2>"$work/err" || { cat "$work/err"; exit 1; }
  after=$(load)
  seconds=$(awk '{ print $1 }' "$work/time")
  cpu=$(awk '{ printf "%.1f", $2 + $3 }' "$work/time")
  ratio=$(awk '{ printf "%.1f", ($2 + $3) / ($1 > 0 ? $1 : 1) }' "$work/time")
  mb=$(awk '{ printf "%.0f", $4 / 1024 }' "$work/time")
  echo "crosscheck --jobs $1: $seconds s wall, $cpu s CPU ($ratio cores busy on average),"
  echo "  peak $mb MB, load $before before and $after after; its stages:"
  sed -n 's/^crosscheck: /  /p' "$work/err"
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
print("  %d planted, %d missed, %d found beyond them, %d clock offsets wrong"
      % (len(truth), len(truth - found), len(found - truth), clocks))
sys.exit(0 if truth == found and clocks == 0 else 1)
PY
}

run "$jobs" many
many=$seconds many_mb=$mb many_ratio=$ratio
# The stages the main process spends without processes of its own.
alone=$(awk '/^crosscheck: .* (matching|writing the results)/ { s += $2 } END { printf "%.2f", s }' "$work/err")
exact many
run 1 one
one=$seconds
exact one
diff -r "$work/many" "$work/one" >/dev/null || { echo "the runs wrote different files"; exit 1; }
echo "both runs wrote the same files, byte for byte"
awk -v one="$one" -v many="$many" -v mb="$many_mb" -v jobs="$jobs" -v cores="$cores" \
    -v ratio="$many_ratio" -v alone="$alone" 'BEGIN {
  speedup = one / many
  printf "time:      %.1f s with --jobs %d (goal at most 60 s): %s\n", many, jobs, (many <= 60 ? "meets it" : "misses it")
  printf "memory:    peak %d MB (goal at most 2048 MB): %s\n", mb, (mb <= 2048 ? "meets it" : "misses it")
  printf "speed-up:  %.1fx over --jobs 1 (goal at least 10x on 15 cores): %s\n", speedup, (speedup >= 10 ? "meets it" : "misses it")
  printf "           (%d cores here; --jobs %d kept %.1f of them busy on average; the main\n", cores, jobs, ratio
  printf "           process alone, matching and writing the results, took %.2f s)\n", alone
}'
