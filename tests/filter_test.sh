#!/usr/bin/env bash
# The filter from the shell: the lines of a pipe kept open answered one by one as they
# come, a full disk and an unreadable input as errors of the run, standard input and
# output non-blocking, a signal mid-stream ending it at a line's end, GNU parallel cutting
# the input into parts with the same answers as one process, the memory of 100,000
# queries, memory running out at any point, and the progress line on a terminal.
#   filter_test.sh <vorandexis> <sanitizers the build has, or "none">
set -u
. "$(dirname "$0")/support/script_checks.sh" filter
bin=$(realpath "$1")
sanitized=${2:-none}
at=2026-07-01T12:00:00Z
ontario="416  Ontario (ON)  Toronto only  Eastern (GMT -5)"
# Into a pipe each line's answer is one line, whatever it holds.
# The longest a run here may take: a million lines take a fraction of a second, so a run
# that takes longer has become slow, and fails at once rather than at the test's end.
slow=60

# within FIGURE BOUND: a figure measured (above 0) and under the bound.
within() { [ "$1" -gt 0 ] && [ "$1" -lt "$2" ]; }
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
details=$(cat "$work/out") holds "a line in a pipe kept open is answered before the next comes" wait_lines "$work/out" 1
echo "+1 (907) 555-0100" >&3
details=$(cat "$work/out") holds "and so is the next" wait_lines "$work/out" 2
exec 3>&-
wait $filter
status=$?
details=$(cat "$work/err") holds "at the pipe's end the filter ends, status 0" is "$status" 0
# Each after its line and a tab.
details="" holds "the two answers, in order" is "$(sed -E "s/  at .*//" "$work/out")" \
  "416	$ontario
+1 (907) 555-0100	+19075550100 (fictional) | 907  Alaska (AK)  The entire state  Alaska (GMT -10; now GMT -9)"

# --- Errors of the run, and lines that find nothing -----------------------------------
# A full disk, an input that cannot be read (a folder), a header and CR LF lines; a line
# not found has its answer (status 0), an argument beside "-" not found its status 1.
expect 2 "" "vorandexis: write error on standard output: No space left on device" -- \
  from_text $'416\nca\n' into_full "$bin" -
expect 2 "" "vorandexis: cannot read standard input: Is a directory" -- from_file / "$bin" -
expect 0 "*" "" -- from_text $'Phone\r\n416\r\n\r\n' "$bin" --at "$at" -
details=$(cat "$work/out") holds "a header and CR LF lines: the header's line and the answer's" \
  is "$(wc -l <"$work/out")" 2
expect 0 "*" "" -- from_text $'416\n999\nzz\ncaf\xe9\n' "$bin" --at "$at" -
details=$(cat "$work/out") holds "a line for each line, misses too" is "$(wc -l <"$work/out")" 4
expect 1 "*" "vorandexis: no region or area code 'zz'" -- from_text $'416\n' "$bin" --at "$at" 416 - zz

# --- Standard input and output non-blocking -------------------------------------------
# Set so by another program on the open file the filter shares: each call that would
# wait is waited for in poll, and nothing is lost.
# nonblocking FD COMMAND...: runs the command with file descriptor FD (0 or 1) non-blocking.
cat >"$work/nonblocking" <<'PERL'
#!/usr/bin/env perl
use Fcntl;
my $fh = shift @ARGV ? \*STDOUT : \*STDIN;
fcntl($fh, F_SETFL, fcntl($fh, F_GETFL, 0) | O_NONBLOCK) or die "fcntl: $!";
exec @ARGV or die "exec: $!";
PERL
chmod +x "$work/nonblocking"
if ! command -v perl >/dev/null; then
  skip "perl is not installed, to set a descriptor non-blocking"
else
  rm -f "$work/lines" && mkfifo "$work/lines"
  start=$SECONDS
  { sleep 0.3; echo 416; sleep 0.3; echo 907; } >"$work/lines" &
  timeout $slow "$work/nonblocking" 0 "$bin" --at "$at" - <"$work/lines" >"$work/out" 2>"$work/err"
  status=$?
  details=$(cat "$work/err") holds "standard input non-blocking, lines coming slowly: status 0" is "$status" 0
  details=$(cat "$work/out") holds "and each line answered" is "$(grep -c '^[0-9]\{3\}	[0-9]\{3\}  ' "$work/out")" 2
  details="$((SECONDS - start)) s" holds "and it ends with its input" test $((SECONDS - start)) -lt 10
  # 20 MB of answers into a pipe read slowly.
  lines=200000
  [ "$sanitized" = none ] || lines=40000
  yes 416 | head -n $lines >"$work/many"
  timeout $slow "$bin" --at "$at" - <"$work/many" >"$work/want" 2>/dev/null
  timeout $slow "$work/nonblocking" 1 "$bin" --at "$at" - <"$work/many" 2>"$work/err" |
    { sleep 0.5; cat; } >"$work/out"
  status=${PIPESTATUS[0]}
  details=$(head -c 300 "$work/err") holds "standard output non-blocking, read slowly: status 0" is "$status" 0
  details="$(wc -c <"$work/out") of $(wc -c <"$work/want") bytes" holds "and every answer written" \
    same_file "$work/want" "$work/out"
fi

# --- A signal mid-stream: the last line whole ------------------------------------------
# Lines come without end; a signal stops the filter at a line's end, ending it by that
# signal. (--default-signal: a background job of a script starts with SIGINT ignored.)
# Only the output's last 8 kB are kept, from a pipe.
rm -f "$work/answers" && mkfifo "$work/answers"
for signal in TERM INT HUP; do
  tail -c 8192 <"$work/answers" >"$work/torn" &
  reader=$!
  yes 416 | env --default-signal=INT "$bin" --at "$at" - >"$work/answers" 2>"$work/err" &
  filter=$!
  sleep 0.5
  kill -$signal $filter
  start=$SECONDS
  wait $filter
  status=$?
  wait $reader
  details=$(cat "$work/err") holds "SIG$signal mid-stream: ended by it" is "$(kill -l $status)" "$signal"
  details="$((SECONDS - start)) s" holds "SIG$signal mid-stream: at once" test $((SECONDS - start)) -lt 3
  details=$(tail -c 200 "$work/torn" | od -c | tail -4) holds "SIG$signal mid-stream: the output ends at a line's end" \
    is "$(tail -c 1 "$work/torn" | od -An -c | tr -d ' ')" '\n'
  # The first line kept may be the end of one.
  details=$(tail -n +2 "$work/torn" | sort | uniq -c | head -5) holds "SIG$signal mid-stream: every line whole" \
    is "$(tail -n +2 "$work/torn" | sort -u | wc -l)" 1
done
# Waiting for input, then stopped: what was answered is all, and it ends at once.
rm -f "$work/lines" && mkfifo "$work/lines"
"$bin" --at "$at" - <"$work/lines" >"$work/out" 2>"$work/err" &
filter=$!
exec 3>"$work/lines"
echo 416 >&3
details=$(cat "$work/out") holds "a line answered before the signal" wait_lines "$work/out" 1
kill -TERM $filter
start=$SECONDS
wait $filter
status=$?
exec 3>&-
details=$(cat "$work/err") holds "SIGTERM while waiting for input: ended by it" is "$(kill -l $status)" TERM
details="$((SECONDS - start)) s" holds "SIGTERM while waiting for input: at once" test $((SECONDS - start)) -lt 3
details=$(cat "$work/out") holds "SIGTERM while waiting for input: the answer kept" \
  is "$(wc -l <"$work/out")" 1
# Output nobody reads: the first signal waits for the last line's end, which cannot go
# out; a second ends the run at once.
rm -f "$work/sink" && mkfifo "$work/sink"
exec 4<>"$work/sink"
yes 416 | "$bin" --at "$at" - >"$work/sink" 2>"$work/err" &
filter=$!
sleep 0.5
kill -TERM $filter
sleep 0.3
kill -TERM $filter
start=$SECONDS
wait $filter
status=$?
exec 4<&-
details=$(cat "$work/err") holds "output stalled, two SIGTERMs: ended by it" is "$(kill -l $status)" TERM
details="$((SECONDS - start)) s" holds "output stalled, two SIGTERMs: at once" test $((SECONDS - start)) -lt 3

# --- Cut into parts by GNU parallel: the same text ----------------------------------
awk 'BEGIN {
  split("416 (907) 555-0100 +1 613 555 1234 ca 867 nmi 902.555.0199 1-604-555-0101 999 800 on", forms, " ")
  n = split("416|(907) 555-0100|+1 613 555 1234|ca|867|nmi|902.555.0199|1-604-555-0101|999|800|on|(212) 555-0123|Hawaii|tn|(276) 347-1674 ext. 351|tel:+1-416-555-0123;ext=9|1-800-FLOWERS|Tel: 613-555-0100 (cell)|555-0123", q, "|")
  for (i = 0; i < 20000; i++) print q[(i * 7 + int(i / 13)) % n + 1]
}' >"$work/mixed"
if ! command -v parallel >/dev/null; then
  skip "GNU parallel is not installed"
else
  timeout $slow "$bin" --at "$at" - <"$work/mixed" >"$work/one" 2>/dev/null
  timeout $slow parallel --pipe --keep-order --block 20k "$bin" --at "$at" - <"$work/mixed" >"$work/parts" 2>/dev/null
  details=$(diff "$work/one" "$work/parts" | head) \
    holds "parallel --pipe --keep-order: the same text as one process" same_file "$work/one" "$work/parts"
  details="" holds "every line answered, on a line of its own" is "$(wc -l <"$work/one")" 20000
fi

# --- Memory ---------------------------------------------------------------------------
# 100,000 queries once took gigabytes and ended in an abort under a limit; now each
# answer goes out as it is made.
mapfile -t many < <(yes ca | head -n 100000)
if [ "$sanitized" != none ]; then
  skip "memory limits under the sanitizers, which reserve address space of their own"
else
  timeout $slow prlimit --as=$((1000000 * 1024)) -- "$bin" --at "$at" "${many[@]}" >"$work/out" 2>"$work/err"
  status=$?
  details=$(head -c 300 "$work/err") holds "100,000 queries under a limit of 1 GB: status 0" is "$status" 0
  # Each answer's lines, and a blank line between two.
  ca_lines=$("$bin" --at "$at" ca | wc -l)
  details="" holds "100,000 queries under a limit of 1 GB: every answer" is "$(wc -l <"$work/out")" \
    $((100000 * (ca_lines + 1) - 1))
  # The peak resident memory in kB of the program run on the input file with the
  # arguments given: the least of $runs runs, since one run's peak moves by a few hundred
  # kB with where the system happens to place its mappings; with address space layout
  # randomisation off for the run, where setarch may turn it off, the peak stands still.
  fixed_layout=()
  if setarch -R true 2>/dev/null; then fixed_layout=(setarch -R); fi
  peak() {
    local input=$1 least=0 run kb
    shift
    for ((run = 0; run < runs; run++)); do
      timeout $slow "${fixed_layout[@]}" /usr/bin/time -o "$work/peak" -f %M "$bin" "$@" <"$input" >/dev/null 2>&1 || { echo 0; return; }
      kb=$(cat "$work/peak")
      if [ "$least" = 0 ] || [ "$kb" -lt "$least" ]; then least=$kb; fi
    done
    echo "$least"
  }
  queries_peak=$(runs=1 peak /dev/null --at "$at" "${many[@]}")
  details="peak $queries_peak kB" holds "100,000 queries in less than 32 MB" within "$queries_peak" 32768
  yes 416 | head -n 1000000 >"$work/million"
  head -n 1000 "$work/million" >"$work/thousand"
  lines_peak=$(runs=5 peak "$work/million" --at "$at" -)
  few_peak=$(runs=5 peak "$work/thousand" --at "$at" -)
  details="$lines_peak kB against $few_peak kB" holds "a thousand lines measured" test "$few_peak" -gt 0
  details="$lines_peak kB against $few_peak kB" \
    holds "a million lines take no more memory than a thousand (256 kB)" test $((lines_peak - few_peak)) -le 256
  # Memory running out at any point: the answer, or one line and status 2; never an
  # abort, a crash or a message of the C++ library.
  outcomes=ok
  for ((limit = 6000; limit <= 24000; limit += 500)); do
    timeout $slow prlimit --as=$((limit * 1024)) -- "$bin" --json --at "$at" "${many[@]:0:20000}" >/dev/null 2>"$work/err"
    status=$?
    if [ $status = 2 ]; then
      [ "$(cat "$work/err")" = "vorandexis: out of memory" ] || outcomes="$limit kB: $(head -c 200 "$work/err")"
    elif [ $status != 0 ]; then
      outcomes="$limit kB: status $status $(head -c 200 "$work/err")"
    fi
  done
  details="" holds "memory running out: the answer, or 'out of memory' and status 2" is "$outcomes" ok
fi

# --- The progress line ----------------------------------------------------------------
# On a terminal for standard error only; a run of a second or more shows it. (Whether
# standard output is that same terminal is told by shell_io_test.cpp, on a pty.)
# A region's listing a line: a few seconds of answers, into a pipe that counts any
# progress line among them. The sanitizers make each answer some fifty times slower: a
# tenth of the lines is as long a run there.
lines=1000000
[ "$sanitized" = none ] || lines=100000
yes ca | head -n $lines >"$work/big"
on_pty() { timeout $slow script -qefc "$1" /dev/null </dev/null >"$work/pty" 2>&1; }
# Whether the last bytes of the file erase the line (ESC [ K).
clears_at_the_end() { [[ "$(tail -c 4 "$1")" == *$'\e[K'* ]]; }
start=$SECONDS
on_pty "'$bin' - <'$work/big' | grep -c 'lines/s' >'$work/count'"
took=$((SECONDS - start))
if [ $took -lt 2 ]; then
  skip "the run took less than two seconds here, too short for the progress line"
else
  details=$(tail -c 200 "$work/pty" | od -c | tail -5)
  holds "a long run shows its progress on the terminal" grep -q "lines/s" "$work/pty"
  details=$(tail -c 200 "$work/pty" | od -c | tail -5)
  holds "and clears it at the end" clears_at_the_end "$work/pty"
fi
details=$(cat "$work/count") holds "the progress never reaches the answers" is "$(cat "$work/count")" 0
on_pty "cat '$work/big' | '$bin' - >/dev/null"
details=$(head -c 200 "$work/pty") holds "no progress when the input is a pipe" not grep -q "lines/s" "$work/pty"

finish
