#!/usr/bin/env bash
# The built program from the shell, where only a real process shows it: exit statuses and
# which stream says what, output into a pipe, a file, a full disk and a reader that stops
# early, the system's tz database and its absence, colours only on a terminal and never
# with NO_COLOR, TERM that cannot show the full screen, and --mute playing the title in
# silence with the same timing. The texts themselves are tested in tests/*_test.cpp.
#   command_line_test.sh <vorandexis> <project version>
set -u
. "$(dirname "$0")/support/script_checks.sh" cli
bin=$(realpath "$1")
version=$2
# The answers are given at a fixed instant.
at=2026-07-01T12:00:00Z
# The time column of an answer line.
t() { printf '  at %s' "$1"; }
# A code's answer has the plan's line under it.
ontario_plan=$'\n'"     In the plan's data of $(plan_as_of "$bin"): Ontario (ON) \"Ontario\"; shares a place with 437, 647 and 942"
ontario="416  Ontario (ON)  Toronto only  Eastern (GMT -5)$(t "08:00 EDT")$ontario_plan"
try="Try 'vorandexis --help'."

# Ways to run a command; each returns the command's own status.
# Standard output into a pipe.
into_pipe() {
  "$@" | cat
  return "${PIPESTATUS[0]}"
}
# Standard output into a reader that takes the first line and goes.
first_line() {
  "$@" | head -1
  return "${PIPESTATUS[0]}"
}
# Standard output on a terminal (script(1) gives a pseudo-terminal, standard error goes
# there too); the terminal's line ends back to the program's own.
on_tty() {
  script -qec "$(printf '%q ' "$@")" /dev/null | tr -d '\r'
  return "${PIPESTATUS[0]}"
}
# With an empty folder mounted over the tz database, in a mount namespace of its own.
without_zoneinfo() {
  mkdir -p "$work/no-zoneinfo"
  unshare -rm sh -c 'mount --bind "$1" /usr/share/zoneinfo && shift && exec "$@"' sh "$work/no-zoneinfo" "$@"
}

# --- Answers without a terminal: no colour, times from the system's database ------------
#      status  standard output                       standard error
expect 0 "^California (CA)
209  "                                              ""         -- into_pipe "$bin" --at $at ca
expect 0 "Northern Mariana Islands (NMI)
670  All of Northern Mariana Islands  Papua New Guinea (GMT +10)$(t "22:00 ChST")" \
                                                    ""         -- "$bin" --at $at nmi
expect 0 "$ontario"                                 ""         -- env -u TERM "$bin" --at $at 416
expect 0 "^Texas (TX)"                              ""         -- env TERM=dumb "$bin" tx
# A miss: status 1, the rest still answered.
expect 1 "$ontario" "vorandexis: no region or area code 'zz'" -- "$bin" --at $at zz 416
expect 1 '~"found": false'                          "~'zz'"      -- "$bin" --json zz
# A reader that has what it wants: no message.
expect 0 "Texas (TX)"                               ""         -- first_line "$bin" tx
# A full disk: the one message, with its reason, whatever was written.
full_disk="vorandexis: write error on standard output: No space left on device"
expect 2 ""        "$full_disk"                              -- into_full "$bin" --help
expect 2 ""        "$full_disk"                              -- into_full "$bin" --version
expect 2 ""        "$full_disk"                              -- into_full "$bin" --list
expect 2 ""        "$full_disk"                              -- into_full "$bin" --list --json
expect 2 "" "vorandexis: no region or area code 'zz'"$'\n'"$full_disk" -- into_full "$bin" --at $at 416 zz
# --at refuses what no local time of the year 0000 to 9999 can name.
expect 2 "" "~ISO 8601 with its offset"                          -- "$bin" --at 2026-07-01 416
expect 2 "" "~ISO 8601 with its offset"                          -- "$bin" --at 10000-01-01T00:00:00Z 416
expect 2 "" "~from 0000-01-02T00:00:00Z to 9999-12-30T23:59:59Z" -- "$bin" --at 9999-12-31T12:00:00Z 416

# --- No time zone database: the answers whole but for the times, one line says why -------
if ! unshare -rm true 2>/dev/null; then
  skip "a mount namespace of its own (unshare -rm) is not allowed here"
else
  expect 1 "416  Ontario (ON)  Toronto only  Eastern (GMT -5)$ontario_plan" "vorandexis: no time zone database (tzdata) to read; the answers give no local times
vorandexis: no region or area code 'zz'" \
                                                                 -- without_zoneinfo "$bin" --at $at 416 zz
fi

# --- Options: what goes to standard output, what to standard error -----------------------
expect 0 "^Usage: vorandexis [--mute] [--no-title]" ""           -- "$bin" --help
expect 0 "^vorandexis $version
Numbering plan data: "                                           ""           -- "$bin" --version
expect 0 "~NMI  Northern Mariana Islands"           ""           -- "$bin" --list
expect 2 ""                "vorandexis: unrecognized option '--x'
$try"                                                            -- "$bin" --x 416
expect 2 ""           "vorandexis: --json needs a region or area code, or --list
$try"                                                            -- "$bin" --json

# --- TERM for the full screen: one line on standard error, nothing drawn -----------------
no_screen="(a listing as text: vorandexis REGION)"
expect 2 "" "vorandexis: needs a full-screen terminal, and TERM is 'dumb' $no_screen" -- env TERM=dumb "$bin"
expect 2 "" "vorandexis: needs a full-screen terminal, and TERM is 'unknown' $no_screen" -- env TERM=unknown "$bin"
expect 2 "" "vorandexis: needs a full-screen terminal, and TERM is not set $no_screen" -- env -u TERM "$bin"
# A full-screen TERM, but no terminal to show it on.
expect 2 "" "vorandexis: needs a terminal on standard input and output" -- env TERM=xterm "$bin"

# --- On a terminal: colours as the listings have them, unless NO_COLOR or TERM dumb ------
if command -v script >/dev/null; then
  nmi_plain="Northern Mariana Islands (NMI)
670  All of Northern Mariana Islands  Papua New Guinea (GMT +10)"
  expect 0 $'~\e[95mNorthern Mariana Islands\e[m (NMI)\n\e[92m670\e[m  \e[96mAll of Northern Mariana Islands\e[m  \e[91mPapua New Guinea (GMT +10)\e[m' \
    "" -- on_tty env TERM=xterm "$bin" nmi
  expect 0 "~$nmi_plain" "" -- on_tty env TERM=xterm NO_COLOR=1 "$bin" nmi
  expect 0 $'~\e[95m' "" -- on_tty env TERM=xterm NO_COLOR= "$bin" nmi
  expect 0 "~$nmi_plain" "" -- on_tty env TERM=dumb "$bin" nmi
  # JSON is never coloured.
  expect 0 '~"area_code": "807"' "" -- on_tty env TERM=xterm "$bin" --json on
  details=$(cat -v "$work/out") holds "--json on a terminal: no colour" lacks "$out" $'\e'
  expect 2 "vorandexis: needs a full-screen terminal, and TERM is 'dumb' $no_screen" "" -- on_tty env TERM=dumb "$bin"
else
  skip "the terminal checks need script(1)"
fi

# --- --mute: the title's tunes in silence, with the same timing ----------------------------
# Runs the program with the arguments in a fresh 80x25 tmux pane, sound recorded by ALSA's
# file device; leaves in $credit_ms how long the title took to reach the credit.
title_run() {
  rm -f "$work/tunes.raw" "$work/status"
  write_recording_device "$work/asound.conf" "$work/tunes.raw"
  local start=$(date +%s%N)
  new_pane 80 25 "ALSA_CONFIG_PATH='$work/asound.conf' '$bin' $*; echo \$? > '$work/status'; sleep 60"
  wait_for "Written  by:" 15 || return 1
  credit_ms=$((($(date +%s%N) - start) / 1000000))
  tmux -L "$sock" send-keys -t t Space
  wait_for "For the US district" 5 || return 1
  tmux -L "$sock" send-keys -t t 0 0 0 Enter
  wait_file "$work/status" 5
}
if command -v tmux >/dev/null; then
  if title_run --mute; then
    # The tunes last 3.07 s before the credit: 2 x 450 ms and 70 x 31 ms.
    holds "--mute: the title keeps its timing" test "$credit_ms" -ge 2900
    details="$(wc -c 2>/dev/null <"$work/tunes.raw") bytes recorded" holds "--mute: nothing played" test ! -s "$work/tunes.raw"
    holds "--mute: 000 ends with status 0" test "$(cat "$work/status")" = 0
  else
    fail "--mute runs the full-screen program" "$(screen_plain)"
  fi
  # The same run without --mute does sound, where the program has ALSA (it loads the
  # library by name when the first tone plays, so the name is in the program).
  if grep -qa libasound "$bin"; then
    if title_run; then
      holds "without --mute: the tunes are played" test -s "$work/tunes.raw"
    else
      fail "the full-screen program runs" "$(screen_plain)"
    fi
  else
    skip "the tunes without --mute need a build with ALSA"
  fi
else
  skip "--mute needs tmux"
fi

finish
