#!/usr/bin/env bash
# The filter from the shell: the lines of a pipe kept open answered one by one as they
# come, a full disk and an unreadable input as errors of the run, GNU parallel cutting
# the input into parts with the same answers as one process, the memory of 100,000
# queries, memory running out at any point, and the progress line on a terminal.
#   filter_test.sh <vorandexis> <sanitizers the build has, or "none">
set -u
. "$(dirname "$0")/support/script_checks.sh" filter
bin=$(realpath "$1")
sanitized=${2:-none}
at=2026-07-01T12:00:00Z
ontario="416  Ontario (ON)  Toronto only  Eastern (GMT -5)"
# Built with today's numbering plan, a code's answer has the plan's line under it: each
# answer of a code is then two lines.
plan_year=$("$bin" --version | sed -n 's/^Numbering plan data: .* (\([0-9]*\))$/\1/p')
plan_note() { [ -n "$plan_year" ] && printf '\n     In the plan'"'"'s data of %s: %s' "$plan_year" "$1"; }
lines_per_code=$(( ${plan_year:+1} + 1 ))

# Waits until the file has at least $2 lines, for up to $3 seconds.
wait_lines() {
  local deadline=$((SECONDS + ${3:-5}))
  while [ $SECONDS -lt $deadline ]; do
    [ "$(wc -l <"$1")" -ge "$2" ] && return 0
    sleep 0.05
  done
  return 1
}

# --- A pipe kept open: each line answered as it comes -------------------------------
mkfifo "$work/lines"
"$bin" --at "$at" - <"$work/lines" >"$work/out" 2>"$work/err" &
filter=$!
exec 3>"$work/lines"
echo 416 >&3
check "a line in a pipe kept open is answered before the next comes" 'wait_lines "$work/out" $lines_per_code' "$(cat "$work/out")"
echo "+1 (907) 555-0100" >&3
check "and so is the next" 'wait_lines "$work/out" $((2 * lines_per_code))' "$(cat "$work/out")"
exec 3>&-
wait $filter
status=$?
check "at the pipe's end the filter ends, status 0" \
  '[ $status = 0 ] && [ "$(sed -E "s/  at .*//" "$work/out")" = "$ontario$(plan_note "Ontario (ON) \"Ontario\"; shares a place with 437 and 647")
907  Alaska (AK)  The entire state  Alaska (GMT -10)$(plan_note "Alaska (AK) \"Alaska\"")" ]' "$status $(cat "$work/out" "$work/err")"

# --- Errors of the run ----------------------------------------------------------------
printf '416\nca\n' | "$bin" - >/dev/full 2>"$work/err"
status=$?
check "a full disk: status 2 and one line that says so" \
  '[ $status = 2 ] && [ "$(cat "$work/err")" = "vorandexis: write error on standard output: No space left on device" ]' \
  "$status $(cat "$work/err")"
"$bin" - </ >"$work/out" 2>"$work/err"
status=$?
check "an input that cannot be read (a folder): status 2 and why" \
  '[ $status = 2 ] && [ "$(cat "$work/err")" = "vorandexis: cannot read standard input: Is a directory" ]' \
  "$status $(cat "$work/err")"
printf 'Phone\r\n416\r\n\r\n' | "$bin" --at "$at" - >"$work/out" 2>"$work/err"
status=$?
check "a header and CR LF lines: status 0" '[ $status = 0 ] && [ "$(wc -l <"$work/out")" = $((1 + lines_per_code)) ]' \
  "$status $(cat "$work/out")"
printf '416\n999\n' | "$bin" --at "$at" - >/dev/null 2>&1
check "a line not found: status 1" '[ $? = 1 ]'

# --- Cut into parts by GNU parallel: the same text ----------------------------------
awk 'BEGIN {
  split("416 (907) 555-0100 +1 613 555 1234 ca 867 nmi 902.555.0199 1-604-555-0101 999 800 on", forms, " ")
  n = split("416|(907) 555-0100|+1 613 555 1234|ca|867|nmi|902.555.0199|1-604-555-0101|999|800|on|(212) 555-0123|Hawaii|tn", q, "|")
  for (i = 0; i < 20000; i++) print q[(i * 7 + int(i / 13)) % n + 1]
}' >"$work/mixed"
if ! command -v parallel >/dev/null; then
  skip "GNU parallel is not installed"
else
  "$bin" --at "$at" - <"$work/mixed" >"$work/one" 2>/dev/null
  parallel --pipe --keep-order --block 20k "$bin" --at "$at" - <"$work/mixed" >"$work/parts" 2>/dev/null
  check "parallel --pipe --keep-order: the same text as one process" \
    'cmp -s "$work/one" "$work/parts" && [ "$(wc -l <"$work/one")" -gt 20000 ]' "$(diff "$work/one" "$work/parts" | head)"
fi

# --- Memory ---------------------------------------------------------------------------
# 100,000 queries once took gigabytes and ended in an abort under a limit; now each
# answer goes out as it is made.
mapfile -t many < <(yes ca | head -n 100000)
if [ "$sanitized" != none ]; then
  skip "memory limits under the sanitizers, which reserve address space of their own"
else
  prlimit --as=$((1000000 * 1024)) -- "$bin" --at "$at" "${many[@]}" >"$work/out" 2>"$work/err"
  status=$?
  check "100,000 queries under a limit of 1 GB: every answer, status 0" \
    '[ $status = 0 ] && [ "$(wc -l <"$work/out")" = 3699999 ]' "$status $(head -c 300 "$work/err")"
  # The peak resident memory in kB of the program run with the arguments given.
  peak() { /usr/bin/time -o "$work/peak" -f %M "$bin" "$@" >/dev/null 2>&1; cat "$work/peak"; }
  queries_peak=$(peak --at "$at" "${many[@]}")
  check "100,000 queries in less than 32 MB" '[ "$queries_peak" -gt 0 ] && [ "$queries_peak" -lt 32768 ]' \
    "peak $queries_peak kB"
  yes 416 | head -n 1000000 >"$work/million"
  head -n 1000 "$work/million" >"$work/thousand"
  lines_peak=$(peak --at "$at" - <"$work/million")
  few_peak=$(peak --at "$at" - <"$work/thousand")
  check "a million lines take no more memory than a thousand (256 kB)" \
    '[ "$few_peak" -gt 0 ] && [ $((lines_peak - few_peak)) -le 256 ]' "$lines_peak kB against $few_peak kB"
  # Memory running out at any point: the answer, or one line and status 2; never an
  # abort, a crash or a message of the C++ library.
  outcomes=ok
  for ((limit = 6000; limit <= 24000; limit += 500)); do
    prlimit --as=$((limit * 1024)) -- "$bin" --json --at "$at" "${many[@]:0:20000}" >/dev/null 2>"$work/err"
    status=$?
    if [ $status = 2 ]; then
      [ "$(cat "$work/err")" = "vorandexis: out of memory" ] || outcomes="$limit kB: $(head -c 200 "$work/err")"
    elif [ $status != 0 ]; then
      outcomes="$limit kB: status $status $(head -c 200 "$work/err")"
    fi
  done
  check "memory running out: the answer, or 'out of memory' and status 2" '[ "$outcomes" = ok ]' "$outcomes"
fi

# --- The progress line ----------------------------------------------------------------
# On a terminal for standard error only; a run of a second or more shows it. (Whether
# standard output is that same terminal is told by shell_io_test.cpp, on a pty.)
yes "+1 (416) 555-0123" | head -n 4000000 >"$work/big"
on_pty() { script -qefc "$1" /dev/null </dev/null >"$work/pty" 2>&1; }
start=$SECONDS
on_pty "'$bin' - <'$work/big' >'$work/out'"
took=$((SECONDS - start))
if [ $took -lt 2 ]; then
  skip "the run took less than two seconds here, too short for the progress line"
else
  check "a long run shows its progress on the terminal and clears it at the end" \
    'grep -q "lines/s" "$work/pty" && tail -c 4 "$work/pty" | od -c | grep -q "033   \[   K"' "$(tail -c 200 "$work/pty" | od -c | tail -5)"
fi
check "the progress never reaches the answers" '! grep -q "lines/s" "$work/out" && [ "$(wc -l <"$work/out")" = $((4000000 * lines_per_code)) ]'
on_pty "cat '$work/big' | '$bin' - >'$work/out'"
check "no progress when the input is a pipe" '! grep -q "lines/s" "$work/pty"' "$(head -c 200 "$work/pty")"

finish
