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
  new_pane "$1" "$2" \
    "stty -g > '$work/before'; '$bin'; echo \$? > '$work/status'; stty -g > '$work/after'; echo SHELL-PROMPT; sleep 60"
}

# The notice, wrapped as the program wraps it: its words, whatever the line breaks.
notice_words() { screen_plain | tr -s ' \n' '  ' | sed 's/^ //; s/ $//'; }
# The frame on a screen of ROWS rows: its top, its sides, and on 25 rows its bottom.
frame_of() {
  row_is 1 "╔\(═\)*╗" && row_is 12 "║.*║" && row_is "$1" "$([ "$1" = 25 ] && echo "╚\(═\)*╝" || echo "║.*║")"
}

for size in 80x23 79x25 40x10; do
  cols=${size%x*}
  rows=${size#*x}
  notice="vorandexis needs 80x24; this terminal is $size. Enlarge the window, or press Ctrl+C to quit."

  # --- Started small: the notice, then the title screen once the window fits -----------
  start "$cols" "$rows"
  holds "$size at start: the notice" wait_for "Enlarge the window" 10
  holds "$size at start: the notice says what it needs and what it has" is "$(notice_words)" "$notice"
  holds "$size at start: nothing of the screen is drawn" not screen_has "═"
  sleep 4  # longer than the tunes: they stand still meanwhile
  holds "$size at start: the title screen waits" not screen_has "Written"
  resize 80 25
  holds "$size grown to 80x25: the title screen goes on" wait_for "Written  by:" 10
  holds "$size grown to 80x25: the whole frame" frame_of 25
  holds "$size grown to 80x25: the notice is gone" not screen_has "Enlarge"

  # --- A half-typed reply stands still while the window is small ------------------------
  keys Space
  holds "$size: a key shows the help panel" wait_for "For the US district" 5
  keys c
  wait_for "here c░░" 5
  resize "$cols" "$rows"
  holds "$size at the prompt: the notice" wait_for "Enlarge the window" 5
  holds "$size at the prompt: the notice alone" is "$(notice_words)" "$notice"
  keys x  # typed blind: dropped
  sleep 0.5
  resize 80 25
  holds "$size grown again: the screen is back" wait_for "Type your choice here" 5
  holds "$size grown again: the half-typed reply is kept, the key typed blind is not" row_has 9 "Type your choice here c░░ and press"
  holds "$size grown again: the help panel is drawn again" row_has 2 "║For the US district"
  holds "$size grown again: the frame is drawn again" frame_of 25
  keys a Enter
  holds "$size: the reply goes on to ca" wait_for "California" 5

  # --- A page wait stands still too ------------------------------------------------------
  resize "$cols" "$rows"
  wait_for "Enlarge the window" 5
  keys Space  # dropped: the page stays
  sleep 0.5
  resize 80 25
  wait_for "California" 5
  holds "$size: the page wait still waits" row_has 24 "Press any key to continue."
  holds "$size: on page 1" screen_has "209"
  keys Space Space
  wait_for "760" 5
  keys 0 0 0 Enter
  holds "$size: 000 ends the program" wait_file "$work/status" 5
  holds "$size: 000 ends with status 0" file_is "$work/status" 0
  wait_file "$work/after" 5
  holds "$size: terminal settings restored" same_file "$work/before" "$work/after"
done

# --- 80x24: rows 1 to 24 as on 25 rows, the bottom border left off -------------------------
start 80 24
holds "80x24: the title screen" wait_for "Written  by:" 10
holds "80x24: the frame's top and sides" frame_of 24
holds "80x24: no notice" not screen_has "Enlarge"
keys Space
holds "80x24: a key shows the help panel" wait_for "For the US district" 5
keys c a Enter
holds "80x24: ca shows its listing" wait_for "California" 5
holds "80x24: the footer on row 24" row_has 24 "Press any key to continue."
resize 80 25
sleep 0.5
holds "80x24 grown to 80x25: the bottom border comes" frame_of 25
holds "80x24 grown to 80x25: the footer stays on row 24" row_has 24 "Press any key to continue."
keys Space Space
wait_for "760" 5
keys 0 0 0 Enter
holds "80x24: 000 ends the program" wait_file "$work/status" 5
holds "80x24: 000 ends with status 0" file_is "$work/status" 0

# --- Ctrl+C at the notice ends the program at once -------------------------------------
start 40 10
wait_for "Enlarge the window" 10
keys C-c
holds "Ctrl+C at the notice ends the program" wait_file "$work/status" 2
holds "Ctrl+C at the notice: status 0" file_is "$work/status" 0
wait_file "$work/after" 5
holds "Ctrl+C at the notice: terminal settings restored" same_file "$work/before" "$work/after"
holds "Ctrl+C at the notice: the cursor shown again" pane_shows "#{cursor_flag}" 1
wait_for "SHELL-PROMPT" 5
holds "Ctrl+C at the notice: nothing of the screen is printed back" not screen_has "═"
holds "Ctrl+C at the notice: nor the notice" not screen_has "Enlarge"

finish
