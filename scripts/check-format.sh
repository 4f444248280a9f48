#!/usr/bin/env bash
# Fails when a C or C++ source of the tree is not formatted by .clang-format.
set -uo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo" || exit 1
files=$(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' '*.c')
[ -z "$files" ] && exit 0
if ! echo "$files" | xargs clang-format --dry-run --Werror 2>"${TMPDIR:-/tmp}/velmora-format.log"; then
  grep -E '^[^ ].*error:' "${TMPDIR:-/tmp}/velmora-format.log" | cut -d: -f1 | sort -u | sed 's/^/Not formatted: /'
  echo "Run: clang-format -i on the files above."
  exit 1
fi
