#!/bin/sh
# Builds the libFuzzer targets (preset "fuzz": clang, AddressSanitizer,
# UndefinedBehaviorSanitizer, LeakSanitizer) and runs them, all targets at
# once, one process each.
#
#   scripts/fuzz.sh --bounded [--runs N]   first the kept regression inputs,
#       then each target over its seed corpus plus new inputs, N runs in all
#       per target (default 20000); the test command uses this.
#   scripts/fuzz.sh --long SECONDS         each target for SECONDS.
#   Either may end with target names (e.g. spot_lines qso_lines) to run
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
  --long)
    mode=long
    seconds=${2:?"--long needs a number of seconds"}
    shift 2
    ;;
  -h | --help)
    sed -n '2,18p' "$0"
    exit 0
    ;;
esac
if [ "${1:-}" = "--runs" ]; then
  runs=${2:?"--runs needs a number"}
  shift 2
fi

jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" >/dev/null

bin=build/fuzz/fuzz
if [ $# -gt 0 ]; then
  targets="$*"
else
  targets=$(cd fuzz && ls -- *_fuzzer.cc | sed 's/_fuzzer\.cc$//')
fi

run_target() {
  target=$1
  exe=$bin/${target}_fuzzer
  work=build/fuzz/corpus/$target
  artifacts=build/fuzz/artifacts/$target
  log=build/fuzz/logs/$target.log
  mkdir -p "$work" "$artifacts" "$(dirname "$log")"
  maxlen=4096
  [ "$target" = contest_files ] && maxlen=16384
  common="-max_len=$maxlen -timeout=25 -rss_limit_mb=2560 -print_final_stats=1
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
