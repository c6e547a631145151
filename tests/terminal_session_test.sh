#!/usr/bin/env bash
# The built program in a real terminal: tmux at 80x25 runs it, keys go in with
# send-keys, and the screen comes back with capture-pane, colours included. Also checks
# that every way out leaves the terminal settings exactly as they were found.
set -u
. "$(dirname "$0")/support/script_checks.sh" test
bin=$(realpath "$1")

# --- A whole session: title screen, help panel, a listing, a miss, "000" -------------
# Starts the program in a fresh 80x25 pane, with the environment assignments given; the
# shell around it records the terminal settings before and after, and the exit status,
# then prints a line as a shell would.
start_plain() {
  rm -f "$work"/before "$work"/after "$work"/status
  # A server of its own for every run: a server being shut down cannot take a new one.
  tmux -L "$sock" kill-server 2>/dev/null
  runs=$((runs + 1))
  sock="$base-$runs"
  tmux -L "$sock" -f /dev/null new-session -d -s t -x 80 -y 25 \
    "stty -g > '$work/before'; ${1:-} '$bin'; echo \$? > '$work/status'; stty -g > '$work/after'; echo SHELL-PROMPT; sleep 60"
}

start_plain
if wait_for "Written  by:" 15; then pass "title screen reaches the credit"; else fail "title screen reaches the credit" "$(screen_plain)"; fi
check "frame top and bottom" 'row 1 | grep -qx "╔\(═\)*╗" && row 25 | grep -qx "╚\(═\)*╝"'
check "USA and CANADA" 'row 9 | grep -q "USA.*CANADA"'
check "the key texts" 'row 20 | grep -qF "Press any key to continue." && row 22 | grep -qF "And do not ask where the any key is."'
check "the credit between its arrows" 'row 17 | grep -qF "◄ Dorvin  Kalstrom ►"'
check "the banner in block letters" 'row 3 | grep -q "█"'

keys Space
if wait_for "For the US district" 5; then pass "a key shows the help panel"; else fail "a key shows the help panel" "$(screen_plain)"; fi
check "prompt line" 'row 9 | grep -qF "Enter 000 to exit.               Type your choice here ░░░ and press ◄─┘Enter."'
check "no credit left" '! screen_plain | grep -qF "Dorvin"'
check "codes highlighted in bright white" 'screen_colour | sed -n 3p | grep -qE $'"'"'\e\[[0-9;]*97[0-9;]*mNMI'"'"''
check "frame kept in dark grey" 'screen_colour | sed -n 2p | grep -qE $'"'"'\e\[[0-9;]*90[0-9;]*m║'"'"''

keys c a Enter
if wait_for "California" 5; then pass "ca shows California"; else fail "ca shows California" "$(screen_plain)"; fi
check "column titles" 'row 11 | grep -qF "║State           Area Code  City (Not all locales are listed.)        Time Zone║"'
check "area code in light green" 'screen_colour | sed -n 12p | grep -qE $'"'"'\e\[[0-9;]*92[0-9;]*m209'"'"''
check "city in light cyan" 'screen_colour | sed -n 12p | grep -qE $'"'"'\e\[[0-9;]*96[0-9;]*mStockton'"'"''
check "zone in light red" 'screen_colour | sed -n 12p | grep -qE $'"'"'\e\[[0-9;]*91[0-9;]*mPacific'"'"''
check "footer" 'row 24 | grep -qF "Press any key to continue."'
keys x
wait_for "562" 5 && pass "a key shows page 2" || fail "a key shows page 2" "$(screen_plain)"
keys y
wait_for "760" 5 && pass "another key shows page 3" || fail "another key shows page 3" "$(screen_plain)"
check "page 3 has no footer" '! row 24 | grep -qF "Press any key"'

keys n m i Enter
wait_for "Northern Mariana Islands" 5 && pass "nmi shows the Northern Mariana Islands" || fail "nmi" "$(screen_plain)"
keys z z Enter
wait_for "████████  ██    ██            ████████" 5 && pass "a miss shows the banner" || fail "a miss shows the banner" "$(screen_plain)"
check "the banner replaced the listing" '! screen_plain | grep -qF "All of Northern Mariana"'

keys 0 0 0 Enter
if wait_file "$work/status" 5; then
  check "000 ends with status 0" '[ "$(cat "$work/status")" = 0 ]'
else
  fail "000 ends the program" "$(screen_plain)"
fi
wait_file "$work/after" 5
check "terminal settings restored after 000" 'cmp -s "$work/before" "$work/after"'
wait_for "SHELL-PROMPT" 5
check "last screen stays, the shell continues below it" \
  'screen_plain | grep -qF "████████  ██    ██" && [ "$(screen_plain | grep -nF SHELL-PROMPT | cut -d: -f1)" -gt "$(screen_plain | grep -nF "Enter 000" | cut -d: -f1)" ]'
check "cursor shown again" '[ "$(tmux -L "$sock" display -p -t t "#{cursor_flag}")" = 1 ]'

# --- Ctrl+C at the prompt ------------------------------------------------------------
start_plain
wait_for "Press any key" 15
keys Space
wait_for "For the US district" 5
keys n C-c
wait_for "Hit any key to return to system" 5 && pass "Ctrl+C writes the break message" || fail "Ctrl+C" "$(screen_plain)"
check "*Break* at the cursor" 'row 9 | grep -qF "n*Break*"'
keys q
wait_file "$work/status" 5
check "break ends with status 0" '[ "$(cat "$work/status" 2>/dev/null)" = 0 ]'
wait_file "$work/after" 5
check "terminal settings restored after a break" 'cmp -s "$work/before" "$work/after"'

# The program run in this script's pane (a child of the pane's shell), never the same
# program of another test running beside this one.
program_pid() { pgrep -n -P "$(tmux -L "$sock" display -p -t t '#{pane_pid}')" -f "^$bin\$" || true; }

# --- Signals: the terminal is restored and the signal reported -----------------------
for sig in TERM HUP INT QUIT SEGV ABRT; do
  start_plain
  wait_for "Press any key" 15
  pid=$(program_pid)
  if [ -z "$pid" ]; then fail "SIG$sig: program running"; continue; fi
  kill -s "$sig" "$pid"
  wait_file "$work/after" 5
  check "SIG$sig restores the terminal settings" 'cmp -s "$work/before" "$work/after"'
  check "SIG$sig leaves the cursor visible" '[ "$(tmux -L "$sock" display -p -t t "#{cursor_flag}")" = 1 ]'
done

# --- A stop from outside under an interactive shell -----------------------------------
# bash with job control runs the program; `kill -TSTP` from elsewhere stops it, and the
# shell must find its own screen, the cursor shown and its settings; `fg` brings the
# program back, drawn again.
start_shell() {
  rm -f "$work"/before "$work"/during "$work"/after "$work"/status
  tmux -L "$sock" kill-server 2>/dev/null
  runs=$((runs + 1))
  sock="$base-$runs"
  tmux -L "$sock" -f /dev/null new-session -d -s t -x 80 -y 25 \
    "env PS1='SHELL-PROMPT\$ ' bash --norc --noprofile -i"
  wait_for "SHELL-PROMPT" 10
}
pane() { tmux -L "$sock" display -p -t t "$1"; }

start_shell
keys "stty -g > '$work/before'" Enter
keys "'$bin'" Enter
wait_for "Press any key" 15
keys Space
wait_for "For the US district" 5
pid=$(program_pid)
if [ -n "$pid" ]; then
  kill -TSTP "$pid"
  if wait_for "Stopped" 5; then pass "SIGTSTP from outside stops the program"; else fail "SIGTSTP from outside stops the program" "$(screen_plain)"; fi
  check "the shell's own screen is back" '[ "$(pane "#{alternate_on}")" = 0 ] && ! screen_plain | grep -qF "For the US district"'
  check "the cursor is shown for the shell, autowrap on" '[ "$(pane "#{cursor_flag}#{wrap_flag}")" = 11 ]'
  keys "stty -g > '$work/during'" Enter
  wait_file "$work/during" 5
  check "the shell's settings while stopped" 'cmp -s "$work/before" "$work/during"'
  keys "fg" Enter
  if wait_for "For the US district" 5; then pass "fg draws the program again"; else fail "fg draws the program again" "$(screen_plain)"; fi
  check "fg: the program's screen again" '[ "$(pane "#{alternate_on}")" = 1 ]'
  keys 0 0 0 Enter
  wait_for "SHELL-PROMPT" 5
  keys "echo \$? > '$work/status'; stty -g > '$work/after'" Enter
  wait_file "$work/after" 5
  check "after fg, 000 ends with status 0" '[ "$(cat "$work/status" 2>/dev/null)" = 0 ]'
  check "terminal settings restored after a stop and fg" 'cmp -s "$work/before" "$work/after"'
else
  fail "under bash: program running" "$(screen_plain)"
fi

# --- The title tunes through a real sound device ------------------------------------
# ALSA's file device records what the program plays: 72 square-wave tones, A sharp and G
# in octave 0 for 450 ms each, then 35 pairs of C sharp in octaves 0 and 1 for 31 ms.
if grep -qa libasound "$bin" && command -v python3 >/dev/null; then
  write_recording_device "$work/asound.conf" "$work/tunes.raw"
  start_plain "ALSA_CONFIG_PATH='$work/asound.conf'"
  wait_for "Written  by:" 15
  sleep 0.5
  keys Space
  wait_for "For the US district" 5
  keys 0 0 0 Enter
  wait_file "$work/status" 5
  if python3 - "$work/tunes.raw" > "$work/tunes.txt" 2>&1 <<'PY'
import array, sys
samples = array.array("h")
samples.frombytes(open(sys.argv[1], "rb").read())
rate = 48000
tones, i = [], 0
while i < len(samples):
    if samples[i] == 0:
        i += 1
        continue
    j, flips, last = i, [], samples[i] > 0
    while j < len(samples) and samples[j] != 0:
        if (samples[j] > 0) != last:
            flips.append(j)
            last = not last
        j += 1
    halves = sorted(b - a for a, b in zip(flips, flips[1:]))
    hz = rate / (2 * halves[len(halves) // 2]) if halves else 0
    tones.append(((j - i) * 1000 / rate, hz))
    i = j
expected = [(449.7, 117.0), (449.7, 98.0)] + [(30.9, 69.0), (30.9, 139.0)] * 35
# The device opens with the first tone, so that tone may start a few milliseconds late
# (tens of them in an instrumented build on a busy machine: 11 ms has been seen under
# the thread sanitizer); it still ends on time.
def close(k, ms, ems):
    return -30 < ms - ems < 3 if k == 0 else abs(ms - ems) < 3
ok = len(tones) == len(expected) and all(
    close(k, ms, ems) and abs(hz - ehz) < ehz * 0.05 for k, ((ms, hz), (ems, ehz)) in enumerate(zip(tones, expected)))
print(len(tones), "tones:", " ".join(f"{ms:.1f}ms/{hz:.0f}Hz" for ms, hz in tones[:6]), "...")
sys.exit(0 if ok else 1)
PY
  then pass "title tunes heard on the sound device"; else fail "title tunes heard on the sound device" "$(cat "$work/tunes.txt")"; fi
else
  skip "the sound check needs a build with ALSA and python3"
fi

# --- Not a terminal --------------------------------------------------------------------
out=$("$bin" </dev/null 2>"$work/err"); status=$?
check "no terminal: status 2" '[ $status = 2 ]'
check "no terminal: one line on stderr, nothing drawn" '[ -z "$out" ] && [ "$(wc -l < "$work/err")" = 1 ]'

finish
