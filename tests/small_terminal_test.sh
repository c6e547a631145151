#!/usr/bin/env bash
# The built program in a tmux window smaller than 80x24 (80x23, 79x25, 40x10): the notice
# stands in place of the screen and the program waits; grown to 80x25 the whole screen
# comes back and goes on where it was, a half-typed reply included. At 80x24 the screen
# shows without its bottom border, and grown to 80x25 with it. Also checks that Ctrl+C at
# the notice ends the program with the terminal settings as they were found.
set -u
. "$(dirname "$0")/support/script_checks.sh" small
bin=$(realpath "$1")

resize() { tmux -L "$sock" resize-window -t t -x "$1" -y "$2"; }

# Starts the program in a fresh window of $1 columns by $2 rows; the shell around it
# records the terminal settings before and after, and the exit status.
start() {
  rm -f "$work"/before "$work"/after "$work"/status
  tmux -L "$sock" kill-server 2>/dev/null
  runs=$((runs + 1))
  sock="$base-$runs"
  tmux -L "$sock" -f /dev/null new-session -d -s t -x "$1" -y "$2" \
    "stty -g > '$work/before'; '$bin'; echo \$? > '$work/status'; stty -g > '$work/after'; echo SHELL-PROMPT; sleep 60"
}

# The notice, wrapped as the program wraps it: its words, whatever the line breaks.
notice_words() { screen_plain | tr -s ' \n' '  ' | sed 's/^ //; s/ $//'; }

for size in 80x23 79x25 40x10; do
  cols=${size%x*}
  rows=${size#*x}
  notice="vorandexis needs 80x24; this terminal is $size. Enlarge the window, or press Ctrl+C to quit."

  # --- Started small: the notice, then the title screen once the window fits -----------
  start "$cols" "$rows"
  if wait_for "Enlarge the window" 10; then pass "$size at start: the notice"; else fail "$size at start: the notice" "$(screen_plain)"; fi
  check "$size at start: the notice says what it needs and what it has" '[ "$(notice_words)" = "$notice" ]'
  check "$size at start: nothing of the screen is drawn" '! screen_plain | grep -qF "═"'
  sleep 4  # longer than the tunes: they stand still meanwhile
  check "$size at start: the title screen waits" '! screen_plain | grep -qF "Written"'
  resize 80 25
  if wait_for "Written  by:" 10; then pass "$size grown to 80x25: the title screen goes on"; else fail "$size grown to 80x25: the title screen goes on" "$(screen_plain)"; fi
  check "$size grown to 80x25: the whole frame" 'row 1 | grep -qx "╔\(═\)*╗" && row 25 | grep -qx "╚\(═\)*╝" && row 12 | grep -qx "║.*║"'
  check "$size grown to 80x25: the notice is gone" '! screen_plain | grep -qF "Enlarge"'

  # --- A half-typed reply stands still while the window is small ------------------------
  keys Space
  if wait_for "For the US district" 5; then pass "$size: a key shows the help panel"; else fail "$size: a key shows the help panel" "$(screen_plain)"; fi
  keys c
  wait_for "here c░░" 5
  resize "$cols" "$rows"
  if wait_for "Enlarge the window" 5; then pass "$size at the prompt: the notice"; else fail "$size at the prompt: the notice" "$(screen_plain)"; fi
  check "$size at the prompt: the notice alone" '[ "$(notice_words)" = "$notice" ]'
  keys x  # typed blind: dropped
  sleep 0.5
  resize 80 25
  if wait_for "Type your choice here" 5; then pass "$size grown again: the screen is back"; else fail "$size grown again: the screen is back" "$(screen_plain)"; fi
  check "$size grown again: the half-typed reply is kept, the key typed blind is not" 'row 9 | grep -qF "Type your choice here c░░ and press"'
  check "$size grown again: the help panel and the frame are drawn again" 'row 2 | grep -qF "║For the US district" && row 25 | grep -qx "╚\(═\)*╝"'
  keys a Enter
  if wait_for "California" 5; then pass "$size: the reply goes on to ca"; else fail "$size: the reply goes on to ca" "$(screen_plain)"; fi

  # --- A page wait stands still too ------------------------------------------------------
  resize "$cols" "$rows"
  wait_for "Enlarge the window" 5
  keys Space  # dropped: the page stays
  sleep 0.5
  resize 80 25
  wait_for "California" 5
  check "$size: the page wait still waits on page 1" 'row 24 | grep -qF "Press any key to continue." && screen_plain | grep -qF "209"'
  keys Space Space
  wait_for "760" 5
  keys 0 0 0 Enter
  if wait_file "$work/status" 5; then
    check "$size: 000 ends with status 0" '[ "$(cat "$work/status")" = 0 ]'
  else
    fail "$size: 000 ends the program" "$(screen_plain)"
  fi
  wait_file "$work/after" 5
  check "$size: terminal settings restored" 'cmp -s "$work/before" "$work/after"'
done

# --- 80x24: rows 1 to 24 as on 25 rows, the bottom border left off -------------------------
start 80 24
if wait_for "Written  by:" 10; then pass "80x24: the title screen"; else fail "80x24: the title screen" "$(screen_plain)"; fi
check "80x24: the frame's top and sides, no notice" \
  'row 1 | grep -qx "╔\(═\)*╗" && row 24 | grep -qx "║.*║" && ! screen_plain | grep -qF "Enlarge"'
keys Space
if wait_for "For the US district" 5; then pass "80x24: a key shows the help panel"; else fail "80x24: a key shows the help panel" "$(screen_plain)"; fi
keys c a Enter
if wait_for "California" 5; then pass "80x24: ca shows its listing"; else fail "80x24: ca shows its listing" "$(screen_plain)"; fi
check "80x24: the footer on row 24" 'row 24 | grep -qF "Press any key to continue."'
resize 80 25
sleep 0.5
check "80x24 grown to 80x25: the bottom border comes" 'row 25 | grep -qx "╚\(═\)*╝" && row 24 | grep -qF "Press any key to continue."'
keys Space Space
wait_for "760" 5
keys 0 0 0 Enter
if wait_file "$work/status" 5; then
  check "80x24: 000 ends with status 0" '[ "$(cat "$work/status")" = 0 ]'
else
  fail "80x24: 000 ends the program" "$(screen_plain)"
fi

# --- Ctrl+C at the notice ends the program at once -------------------------------------
start 40 10
wait_for "Enlarge the window" 10
keys C-c
if wait_file "$work/status" 2; then
  check "Ctrl+C at the notice: status 0" '[ "$(cat "$work/status")" = 0 ]'
else
  fail "Ctrl+C at the notice ends the program" "$(screen_plain)"
fi
wait_file "$work/after" 5
check "Ctrl+C at the notice: terminal settings restored" 'cmp -s "$work/before" "$work/after"'
check "Ctrl+C at the notice: the cursor shown again" '[ "$(tmux -L "$sock" display -p -t t "#{cursor_flag}")" = 1 ]'
wait_for "SHELL-PROMPT" 5
check "Ctrl+C at the notice: nothing of the program is printed back" '! screen_plain | grep -qF -e "═" -e "Enlarge"'

echo "$passes passed, $failures failed"
[ $failures = 0 ]
