#!/usr/bin/env bash
# The functions of app/hot_path.txt lie side by side in the program's hot section: a
# name that no longer exists (renamed, inlined, split) would quietly lose its place.
#   hot_path_test.sh <vorandexis> <hot_path.txt>
set -u
. "$(dirname "$0")/support/script_checks.sh" hot-path
bin=$(realpath "$1")
list=$2

command -v objdump >/dev/null || { echo "# skipped: no objdump"; exit 77; }
objdump -t "$bin" >"$work/table"

check "the program has its hot section" 'grep -q " \.text\.hot_path	" "$work/table"' \
  "no symbol in .text.hot_path"

# objdump -t gives "address flags section size name"; every listed function must be
# there, in the hot section.
grep -v '^#' "$list" | awk 'NR == FNR { want[$1] = 1; next }
  $NF in want && $(NF - 2) == ".text.hot_path" { delete want[$NF] }
  END { for (name in want) print name }' - "$work/table" >"$work/missing"
check "every listed function is in the hot section" '[ ! -s "$work/missing" ]' \
  "$(cat "$work/missing"; echo "tools/hot_path build/vorandexis --write lists them again")"

echo "$passes passed, $failures failed"
[ $failures = 0 ]
