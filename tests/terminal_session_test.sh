#!/usr/bin/env bash
# The built program in a real terminal: tmux at 80x25 runs it, keys go in with
# send-keys, and the screen comes back with capture-pane. A whole session from the title
# to 000, and Ctrl+C, each leaving the terminal settings exactly as they were found; the
# title tunes through a sound device. What each screen shows, cell for cell, is checked
# by the golden screens and render_tmux_test.sh; signals and stops, on a pseudo-terminal
# of the test's own, by terminal_faults_test.cpp.
set -u
. "$(dirname "$0")/support/script_checks.sh" test
bin=$(realpath "$1")

# --- A whole session: title screen, help panel, a listing, a miss, "000" -------------
# Starts the program in a fresh 80x25 pane, with the environment assignments given; the
# shell around it records the terminal settings before and after, and the exit status,
# then prints a line as a shell would.
start_plain() {
  rm -f "$work"/before "$work"/after "$work"/status
  new_pane 80 25 \
    "stty -g > '$work/before'; ${1:-} '$bin'; echo \$? > '$work/status'; stty -g > '$work/after'; echo SHELL-PROMPT; sleep 60"
}

start_plain
holds "the title screen reaches the credit" wait_for "Written  by:" 15
keys Space
holds "a key shows the help panel" wait_for "For the US district" 5
keys c a Enter
holds "ca shows California" wait_for "California" 5
keys x
holds "a key shows page 2" wait_for "562" 5
keys y
holds "another key shows page 3" wait_for "760" 5
keys n m i Enter
holds "nmi shows the Northern Mariana Islands" wait_for "Northern Mariana Islands" 5
keys z z Enter
holds "a miss shows the banner" wait_for "████████  ██    ██            ████████" 5
keys 0 0 0 Enter
holds "000 ends the program" wait_file "$work/status" 5
holds "000 ends with status 0" file_is "$work/status" 0
wait_file "$work/after" 5
holds "terminal settings restored after 000" same_file "$work/before" "$work/after"
holds "the shell goes on" wait_for "SHELL-PROMPT" 5
# The line the shell printed, and the last row of the last screen above it.
line_of() { screen_plain | grep -nF -- "$1" | cut -d: -f1; }
holds "the last screen stays" screen_has "████████  ██    ██"
holds "the shell continues below it" test "$(line_of SHELL-PROMPT)" -gt "$(line_of "Enter 000")"
holds "cursor shown again" pane_shows "#{cursor_flag}" 1

# --- Ctrl+C at the prompt ------------------------------------------------------------
start_plain
wait_for "Press any key" 15
keys Space
wait_for "For the US district" 5
keys n C-c
holds "Ctrl+C writes the break message" wait_for "Hit any key to return to system" 5
holds "*Break* at the cursor" row_has 9 "n*Break*"
keys q
wait_file "$work/status" 5
holds "break ends with status 0" file_is "$work/status" 0
wait_file "$work/after" 5
holds "terminal settings restored after a break" same_file "$work/before" "$work/after"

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

finish
