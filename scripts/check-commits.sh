#!/bin/sh
# Checks that every commit subject since the project took up the rule is at
# most 72 characters (the why goes in the body). Older history is left as it
# is. A clone without that history (shallow) is not checked, and says so.
set -eu
cd "$(dirname "$0")/.."
since=0d21b2d
limit=72
if ! git rev-parse -q --verify "$since^{commit}" >/dev/null 2>&1; then
  echo "check-commits: $since is not in this clone's history; not checked"
  exit 0
fi
long=$(git log --format=%s "$since..HEAD" | awk -v limit=$limit 'length > limit')
if [ -n "$long" ]; then
  echo "check-commits: commit subjects over $limit characters:"
  printf '%s\n' "$long" | sed 's/^/  /'
  exit 1
fi
echo "check-commits: $(git rev-list --count "$since..HEAD") subjects since $since within $limit characters"
