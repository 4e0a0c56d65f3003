#!/bin/bash
# The manual page and the bash completion written from orb-host's help
# texts: help_docs_test.sh HOST MAN_PAGE_GZ COMPLETION SOURCE_DIR.
# Checks the built ones against the built orb-host, then writes both for a
# stand-in host with a command of its own to show that a new command and its
# options need no edit of the generators.
set -u
host=$1
page=$2
completion=$3
source_dir=$4
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# completes FILE WORD... : what the completion offers for the last word.
completes() {
  local file=$1
  shift
  (
    . "$file"
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    _orb_host
    printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//'
  )
}

expect() {
  local file=$1 want=$2
  shift 2
  local got
  got=$(completes "$file" "$@")
  [ "$got" = "$want" ] || fail "completion of '$*': '$got', expected '$want'"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/logs"
touch "$work/logs/a.cbr" "$work/logs/b.cbr"

# The built completion on the built orb-host's commands and options.
commands=$("$host" --help | awk '/^Commands:$/ { on = 1; next } on && /^  [^ ]/ { print $1; next } on { exit }')
[ -n "$commands" ] || fail "orb-host --help lists no commands"
expect "$completion" "$(echo "$commands" | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')" orb-host ""
expect "$completion" "score" orb-host sc
expect "$completion" "score spots" orb-host --data /somewhere s
expect "$completion" "score spots" orb-host --now "2025-05-24 12:00" s
expect "$completion" "--data" orb-host --da
expect "$completion" "--sort --source" orb-host spots --so
expect "$completion" "newest" orb-host spots --sort n
expect "$completion" "Cluster Local" orb-host spots --source ""
expect "$completion" "" orb-host score --jobs ""
expect "$completion" "--category-band" orb-host cabrillo --category-b
expect "$completion" "--module" orb-host report --mod
expect "$completion" "$work/logs/a.cbr $work/logs/b.cbr" orb-host score "$work/logs/"
expect "$completion" "$work/logs/a.cbr" orb-host adif -o "$work/logs/a"

# The built page: a subsection for every command, and every option of its
# usage lines in it.
text=$(gzip -dc "$page") || fail "$page is no gzip file"
for name in $commands; do
  grep -qx "\.SS $name" <<<"$text" || fail "the manual page has no subsection $name"
  for option in $("$host" "$name" --help | awk '/^usage: /,/^$/' | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -qF -- "${option//-/\\-}" <<<"$text" || fail "the manual page never names $name's $option"
  done
done
if command -v man >/dev/null; then
  warnings=$(man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "the manual page reads with warnings: $warnings"
fi

# A stand-in host with a command "tune" that no generator knows of.
cat >"$work/host" <<'EOF'
#!/bin/sh
case "$1 $2" in
  "--help ")
    printf 'usage: orb-host [--data DIR] COMMAND\n\nA host for tests.\n\nCommands:\n'
    printf '  demo      run the demo\n  tune      tune the radio\n\n'
    printf 'Global options:\n  --data DIR  the data\n\nExit status: 0 done.\n' ;;
  "--version ") echo "orb-host 9.9" ;;
  "demo --help") printf 'usage: orb-host demo\n\nRuns the demo.\n' ;;
  "tune --help")
    printf 'usage: orb-host tune [--band 20|40|80] [--step HZ] FILE\n\nTunes.\n\n'
    printf '  --band B    the band\n  --step HZ   the step,\n              in Hz\n  --quiet     say nothing\n' ;;
  *) exit 1 ;;
esac
EOF
chmod +x "$work/host"
sh "$source_dir/cmake/make-bash-completion.sh" "$work/host" "$work/completion" || fail "no completion for the stand-in host"
sh "$source_dir/cmake/make-man-page.sh" "$work/host" "$work/page.1" || fail "no manual page for the stand-in host"
expect "$work/completion" "tune" orb-host t
expect "$work/completion" "--band --data --help --quiet --step" orb-host tune --
expect "$work/completion" "40" orb-host tune --band 4
expect "$work/completion" "" orb-host tune --step ""
grep -qx '\.SS tune' "$work/page.1" || fail "the stand-in's page has no subsection tune"
grep -A2 -x '\\fB\\-\\-step HZ\\fR' "$work/page.1" | grep -qx 'in Hz' ||
  fail "the stand-in's page lost the continued description of --step"
grep -qx '\.TH ORB\\-HOST 1 "" "orb-host 9.9" "User Commands"' "$work/page.1" ||
  fail "the stand-in's page does not carry its version"

# A host whose help lists no command makes neither file.
printf '#!/bin/sh\necho "usage: orb-host"\n' >"$work/empty-host"
chmod +x "$work/empty-host"
if sh "$source_dir/cmake/make-man-page.sh" "$work/empty-host" "$work/none.1" 2>/dev/null; then
  fail "a manual page for a host without commands"
fi
[ ! -e "$work/none.1" ] || fail "a partial manual page was left behind"

[ "$failures" = 0 ] && echo "help docs: all checks passed"
exit $((failures > 0))
