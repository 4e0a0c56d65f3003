#!/bin/sh
# Checks that every C and C++ file the repository tracks is laid out as
# .clang-format says; lists the files that are not and exits 1.
# With --fix, formats them in place instead.
set -eu
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$format" ]; then
  echo "check-format: clang-format is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
files=$(git ls-files '*.c' '*.cc' '*.h')
if [ "${1:-}" = "--fix" ]; then
  echo "$files" | xargs "$format" -i
  exit 0
fi
bad=""
for f in $files; do
  "$format" --dry-run --Werror "$f" >/dev/null 2>&1 || bad="$bad $f"
done
if [ -n "$bad" ]; then
  echo "check-format: not laid out as .clang-format says (scripts/check-format.sh --fix formats them):"
  for f in $bad; do echo "  $f"; done
  exit 1
fi
echo "check-format: $(echo "$files" | wc -l) files laid out as .clang-format says"
