#!/usr/bin/env bash
# The built program exports no snd_ symbol. The sound library is opened with dlopen, and
# the program's forwarders carry the library's own function names: exported, they would
# come before the library's own definitions in every lookup, the library's calls to
# itself included.
#   program_symbols_test.sh <vorandexis>
set -u
. "$(dirname "$0")/support/script_checks.sh" symbols
bin=$(realpath "$1")

command -v nm >/dev/null || { echo "# skipped: no nm"; exit 77; }
nm -D --defined-only "$bin" >"$work/exported" || { echo "# nm failed on $bin"; exit 1; }
awk '$NF ~ /^snd_/ { print $NF }' "$work/exported" >"$work/snd"
details="exported: $(tr '\n' ' ' <"$work/snd")" holds "the program exports no snd_ symbol" test ! -s "$work/snd"

finish
