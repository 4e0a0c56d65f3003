#!/bin/sh
# Builds the libFuzzer targets (preset "fuzz": clang, AddressSanitizer,
# UndefinedBehaviorSanitizer, LeakSanitizer) and runs them, all targets at
# once, one process each.
#
#   scripts/fuzz.sh --bounded [--runs N]   first the kept regression inputs,
#       then each target over its seed corpus plus new inputs, N runs in all
#       per target (default 20000); the test command uses this.
#   scripts/fuzz.sh --long SECONDS         each target for SECONDS.
#   scripts/fuzz.sh --coverage             no fuzzing: builds the targets with
#       clang source-based coverage (build/fuzz-coverage/), runs each over
#       its kept regressions, its seeds and the inputs earlier runs found,
#       merges the profiles and prints the line coverage of every file of
#       src/ (llvm-profdata and llvm-cov of clang's version).
#   Each may end with target names (e.g. spot_lines qso_lines) to run
#   only those.
#
# Seeds: fuzz/corpus/<target>/ (read only); fuzz/orb.dict holds the words
# of the module's texts for the mutators. Inputs found along the way go to
# build/fuzz/corpus/<target>/, failing inputs to build/fuzz/artifacts/<target>/,
# logs to build/fuzz/logs/<target>.log. Exit status 1 when a target fails.
set -eu
cd "$(dirname "$0")/.."

mode=bounded
runs=20000
seconds=0
case "${1:-}" in
  --bounded) shift ;;
  --coverage)
    mode=coverage
    shift
    ;;
  --long)
    mode=long
    seconds=${2:?"--long needs a number of seconds"}
    shift 2
    ;;
  -h | --help)
    awk 'NR > 1 && !/^#/ { exit } NR > 1' "$0"
    exit 0
    ;;
esac
if [ "${1:-}" = "--runs" ]; then
  runs=${2:?"--runs needs a number"}
  shift 2
fi

jobs=$(nproc 2>/dev/null || echo 2)
# The targets' scratch folders go to a memory file system where there is
# one: the module flushes every file it writes to the disk, which on a disk
# costs more than the rest of a run.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
if [ $# -gt 0 ]; then
  targets="$*"
else
  targets=$(cd fuzz && ls -- *_fuzzer.cc | sed 's/_fuzzer\.cc$//')
fi

max_len_of() {
  case "$1" in
    contest_files) echo 131072 ;;  # the real country file is a seed
    *) echo 4096 ;;
  esac
}

if [ "$mode" = coverage ]; then
  # The llvm tools of the clang that builds the targets.
  version=$(clang --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -n 1)
  tool() {
    for candidate in "$1-$version" "$1"; do
      if command -v "$candidate" >/dev/null 2>&1; then
        echo "$candidate"
        return 0
      fi
    done
    echo "$1 not found: scripts/install-deps.sh --coverage" >&2
    exit 2
  }
  failed=0
  profdata=$(tool llvm-profdata)
  cov=$(tool llvm-cov)
  out=build/fuzz-coverage
  cmake --preset fuzz -B "$out" -DORB_FUZZ_COVERAGE=ON >/dev/null
  cmake --build "$out" -j "$jobs" >/dev/null
  rm -rf "$out/profiles"
  mkdir -p "$out/profiles"
  objects=""
  for target in $targets; do
    exe=$out/fuzz/${target}_fuzzer
    if [ ! -x "$exe" ]; then
      echo "no fuzz target $target" >&2
      exit 2
    fi
    # An empty first folder takes whatever libFuzzer would add, so the
    # folders read stay as they are.
    scratch=$(mktemp -d)
    dirs=""
    for dir in "fuzz/regressions/$target" "build/fuzz/corpus/$target" "fuzz/corpus/$target"; do
      [ -d "$dir" ] && dirs="$dirs $dir"
    done
    # shellcheck disable=SC2086
    LLVM_PROFILE_FILE="$out/profiles/$target-%p.profraw" "$exe" -runs=0 \
      -max_len="$(max_len_of "$target")" -timeout=25 -rss_limit_mb=2560 "$scratch" $dirs \
      >"$out/profiles/$target.log" 2>&1 || {
      # A failing input ends the process before it writes its profile.
      echo "coverage $target: FAILED, not counted; log $out/profiles/$target.log" >&2
      failed=1
      rm -rf "$scratch"
      continue
    }
    rm -rf "$scratch"
    inputs=$(grep -E 'seed corpus: files:' "$out/profiles/$target.log" | awk '{print $5}')
    echo "coverage $target: ${inputs:-?} inputs"
    if [ -z "$objects" ]; then objects=$exe; else objects="$objects -object $exe"; fi
  done
  "$profdata" merge -sparse "$out"/profiles/*.profraw -o "$out/fuzz.profdata"
  # shellcheck disable=SC2086
  "$cov" report -instr-profile="$out/fuzz.profdata" $objects \
    -show-region-summary=false -show-branch-summary=false \
    -show-instantiation-summary=false "$PWD/src" >"$out/report.txt"
  # File, lines, lines missed, line coverage; sorted by file, then the
  # files below 80%.
  awk '$1 ~ /^[a-z_]+\/.*\.(cc|h)$/ || $1 == "TOTAL" {print $1, $5, $6, $7}' \
    "$out/report.txt" | sort -k1,1 | awk '
      $1 == "TOTAL" { total = $0; next }
      { printf "%-36s %6s %7s %8s\n", "src/" $1, $2, $3, $4
        sub("%", "", $4); if ($4 + 0 < 80) low = low "  src/" $1 " " $4 "%\n" }
      BEGIN { printf "%-36s %6s %7s %8s\n", "file", "lines", "missed", "cover" }
      END { split(total, t, " ")
            printf "%-36s %6s %7s %8s\n", "all of src/", t[2], t[3], t[4]
            printf "below 80%%:\n%s", low == "" ? "  none\n" : low }'
  exit "$failed"
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" >/dev/null

bin=build/fuzz/fuzz

run_target() {
  target=$1
  exe=$bin/${target}_fuzzer
  work=build/fuzz/corpus/$target
  artifacts=build/fuzz/artifacts/$target
  log=build/fuzz/logs/$target.log
  mkdir -p "$work" "$artifacts" "$(dirname "$log")"
  common="-max_len=$(max_len_of "$target") -timeout=25 -rss_limit_mb=2560 -print_final_stats=1
    -dict=fuzz/orb.dict -artifact_prefix=$artifacts/"
  : >"$log"
  # Kept failing inputs of the past first: each must now run clean.
  regressions=fuzz/regressions/$target
  if [ -d "$regressions" ] && [ -n "$(ls -A "$regressions" 2>/dev/null)" ]; then
    # shellcheck disable=SC2086
    "$exe" $common -runs=1 "$regressions"/* >>"$log" 2>&1 || return 1
  fi
  if [ "$mode" = long ]; then
    limit="-max_total_time=$seconds"
  else
    limit="-runs=$runs"
  fi
  # shellcheck disable=SC2086
  "$exe" $common $limit "$work" "fuzz/corpus/$target" >>"$log" 2>&1
}

pids=""
for target in $targets; do
  if [ ! -x "$bin/${target}_fuzzer" ]; then
    echo "no fuzz target $target" >&2
    exit 2
  fi
  run_target "$target" &
  pids="$pids $!:$target"
done

failed=0
for entry in $pids; do
  pid=${entry%%:*}
  target=${entry#*:}
  log=build/fuzz/logs/$target.log
  if wait "$pid"; then
    done_line=$(grep -E '^Done [0-9]+ runs' "$log" | tail -n 1)
    corpus=$(grep -E 'stat::number_of_executed_units' "$log" | tail -n 1 | awk '{print $2}')
    echo "fuzz $target: ok (${done_line:-no summary}; executed ${corpus:-?} inputs)"
  else
    failed=1
    echo "fuzz $target: FAILED, log $log, inputs in build/fuzz/artifacts/$target/"
    grep -E 'ERROR|runtime error|SUMMARY|out buffer|^ +#[0-9]+ ' "$log" | head -n 30 | sed 's/^/  /'
  fi
done
exit "$failed"
