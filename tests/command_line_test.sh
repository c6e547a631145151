#!/usr/bin/env bash
# The built program from the shell: answers with no terminal (standard input from
# /dev/null, output into a pipe or a file), colours only on a terminal and never with
# NO_COLOR, every option with its exit status and messages, TERM that cannot show the full
# screen, and --mute playing the title in silence with the same timing.
#   command_line_test.sh <vorandexis> <project version> <times|no-times>
set -u
. "$(dirname "$0")/support/script_checks.sh" cli
bin=$(realpath "$1")
version=$2
# Whether the build reads the tz database; the answers are given at a fixed instant.
have_times=$3
at=2026-07-01T12:00:00Z
# The time column of an answer line, where the build has times.
t() { [ "$have_times" = times ] && printf '  at %s' "$1"; }
# What standard error says of the times: nothing, or the one line of a build without them.
times_err=""
[ "$have_times" = times ] || times_err="vorandexis: built without a library to read the time zone database; the answers give no local times"

# Runs the program with the arguments given, standard input from /dev/null; leaves
# $out, $err and $status.
run() {
  "$bin" "$@" </dev/null >"$work/out" 2>"$work/err"
  status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}
has_escape() { grep -q $'\e' "$1"; }

# --- Answers without a terminal --------------------------------------------------------
"$bin" --at $at ca </dev/null 2>/dev/null | cat >"$work/pipe"
check "region into a pipe: status 0" '[ "${PIPESTATUS[0]}" = 0 ]'
check "region into a pipe: name first, then one line per area code" \
  '[ "$(head -1 "$work/pipe")" = "California (CA)" ] && [ "$(wc -l <"$work/pipe")" = 36 ]' "$(cat "$work/pipe")"
check "region into a pipe: the last page's last code" \
  '[ "$(tail -1 "$work/pipe")" = "951  Riverside, Banning, Corona            Pacific (GMT -8)$(t "05:00 PDT")" ]' "$(tail -1 "$work/pipe")"
check "region into a pipe: no colour" '! has_escape "$work/pipe"'

run --at $at nmi
check "region into a file" '[ $status = 0 ] && [ "$out" = "Northern Mariana Islands (NMI)
670  All of Northern Mariana Islands  Papua New Guinea (GMT +10)$(t "22:00 ChST")" ] && [ "$err" = "$times_err" ]' "$out$err"
run --at $at 416
check "area code" '[ $status = 0 ] && [ "$out" = "416  Ontario (ON)  Toronto only  Eastern (GMT -5)$(t "08:00 EDT")" ]' "$out"
run --at $at 902
check "area code of two regions" '[ $status = 0 ] && [ "$out" = "902  Nova Scotia (NS)           The entire province  Atlantic (GMT -4)$(t "09:00 ADT")
902  Prince Edward Island (PE)  Halifax              Atlantic (GMT -4)$(t "09:00 ADT")" ]' "$out"
run --at $at "(416) 555-1234" '"nmi"' " ontario "
check "a phone number, a code in quotes, a name with blanks" \
  '[ $status = 0 ] && [ "$(printf "%s\n" "$out" | sed -n 1p)" = "416  Ontario (ON)  Toronto only  Eastern (GMT -5)$(t "08:00 EDT")" ] &&
   [ "$(printf "%s\n" "$out" | grep -c "^Northern Mariana Islands (NMI)$")" = 1 ] && [ "$(printf "%s\n" "$out" | grep -c "^Ontario (ON)$")" = 1 ]' "$out$err"
run --at 2026-07-01 416
check "--at without a time and offset: status 2, the form named" \
  '[ $status = 2 ] && [ -z "$out" ] && grep -q "ISO 8601 with its offset, as 2026-07-01T12:00:00Z" "$work/err"' "$status $err"
run --at $at zz 416
check "a miss: status 1, its message, the rest still answered" \
  '[ $status = 1 ] && [ "$(head -1 "$work/err")" = "vorandexis: no region or area code '"'zz'"'" ] && [ "$out" = "416  Ontario (ON)  Toronto only  Eastern (GMT -5)$(t "08:00 EDT")" ]' "$status $out $err"
run -- -x
check "after --, an option-like query" \
  '[ $status = 1 ] && [ "$err" = "vorandexis: no region or area code '"'-x'"'" ] && [ -z "$out" ]' "$status $err"
"$bin" tx </dev/null 2>"$work/err" | head -1 >"$work/head"
check "a reader that stops early: no message" '[ "$(cat "$work/head")" = "Texas (TX)" ] && [ "$(cat "$work/err")" = "$times_err" ]' "$(cat "$work/err")"

# --- No time zone database ------------------------------------------------------------
# An empty folder mounted over the database, in a mount namespace of the test's own: the
# answers come whole but for the times, one line says why, the status is as it was.
if [ "$have_times" != times ]; then
  skip "no time zone database to take away: the build reads none"
elif ! unshare -rm true 2>/dev/null; then
  skip "a mount namespace of its own (unshare -rm) is not allowed here"
else
  mkdir -p "$work/no-zoneinfo"
  unshare -rm sh -c 'mount --bind "$1" /usr/share/zoneinfo && exec "$2" --at 2026-07-01T12:00:00Z 416 zz' \
    sh "$work/no-zoneinfo" "$bin" </dev/null >"$work/out" 2>"$work/err"
  status=$?
  check "without a database: the answer without the time, the status unchanged" \
    '[ $status = 1 ] && [ "$(cat "$work/out")" = "416  Ontario (ON)  Toronto only  Eastern (GMT -5)" ]' "$status $(cat "$work/out")"
  check "without a database: one line says so" \
    '[ "$(cat "$work/err")" = "vorandexis: no time zone database (tzdata) to read; the answers give no local times
vorandexis: no region or area code '"'zz'"'" ]' "$(cat "$work/err")"
fi

# --- Options --------------------------------------------------------------------------
run --help
check "--help: usage on standard output, status 0" '[ $status = 0 ] && [ -z "$err" ] && [ "${out%%$'"'\n'"'*}" = "Usage: vorandexis [--mute] [--no-title]" ]' "$out$err"
check "--help: the keys of the full-screen program" 'grep -q "Ctrl+Z" "$work/out" && grep -q "000 ends" "$work/out"'
help=$out
run -h
check "-h is --help" '[ $status = 0 ] && [ "$out" = "$help" ]'
run --version
check "--version" '[ $status = 0 ] && [ "$out" = "vorandexis $version" ] && [ -z "$err" ]' "$out$err"
run --list
check "--list: 69 regions in dispatch order" \
  '[ $status = 0 ] && [ "$(printf "%s\n" "$out" | wc -l)" = 69 ] && [ "$(printf "%s\n" "$out" | sed -n 54p)" = "NMI  Northern Mariana Islands" ]' "$out"
run --json --list
check "--json --list" '[ $status = 0 ] && [ "${out:0:1}" = "{" ] && grep -q "\"code\": \"YT\"" "$work/out"' "$out"
run --json on
check "--json on" '[ $status = 0 ] && grep -q "\"area_code\": \"807\"" "$work/out" && ! has_escape "$work/out"' "$out"
run --json zz
check "--json with a miss: status 1, found false" '[ $status = 1 ] && grep -q "\"found\": false" "$work/out" && [ -n "$err" ]' "$out$err"
for bad in "--x:vorandexis: unrecognized option '--x'" "-x:vorandexis: invalid option -- 'x'" \
  "--help=1:vorandexis: option '--help' doesn't allow an argument" "--json:vorandexis: --json needs a region or area code, or --list" \
  "--list ca:vorandexis: --list takes no region or area code"; do
  args=${bad%%:*}
  message=${bad#*:}
  # shellcheck disable=SC2086
  run $args
  check "$args: usage error" '[ $status = 2 ] && [ -z "$out" ] && [ "$err" = "$message
Try '"'vorandexis --help'"'." ]' "$status $err"
done
# Arguments that carry terminal controls reach standard error escaped, never as controls.
run $'\e]0;PWNED\a'
check "a query with a window title sequence: escaped in its message" \
  '[ $status = 1 ] && [ "$err" = "vorandexis: no region or area code '"'"'\\e]0;PWNED\\x07'"'"'" ] && ! has_escape "$work/err"' "$(cat -v "$work/err")"
run $'\xc2\x9b31m' $'\x9b31m'
check "C1 controls, as UTF-8 and as raw bytes: escaped in their messages" \
  '[ $status = 1 ] && [ "$err" = "vorandexis: no region or area code '"'"'\\u009b31m'"'"'
vorandexis: no region or area code '"'"'\\x9b31m'"'"'" ]' "$(cat -v "$work/err")"
run --json $'\xc2\x9b31m'
check "--json: a C1 control in the query is escaped" \
  '[ $status = 1 ] && grep -q '"'"'"query": "\\u009b31m"'"'"' "$work/out" && ! grep -q $'"'"'\xc2\x9b'"'"' "$work/out"' "$(cat -v "$work/out")"
for bad in $'--\e[31mx:unrecognized option \'--\\e[31mx\'' $'-\e:invalid option -- \'\\e\'' \
  $'-\x7f:invalid option -- \'\\x7f\'' $'--a\nb:unrecognized option \'--a\\x0ab\''; do
  run "${bad%%:*}"
  check "$(printf %q "${bad%%:*}"): the option escaped in its usage error" '[ $status = 2 ] && [ "$err" = "vorandexis: ${bad#*:}
Try '"'vorandexis --help'"'." ]' "$(cat -v "$work/err")"
done
if [ -w /dev/full ]; then
  "$bin" --help >/dev/full 2>"$work/err"
  status=$?
  check "a full disk: status 2 and a message" '[ $status = 2 ] && grep -q "write error" "$work/err"' "$status $(cat "$work/err")"
fi

# --- TERM for the full screen; none needed for answers ----------------------------------
for term in dumb unknown UNSET; do
  if [ "$term" = UNSET ]; then
    env -u TERM "$bin" </dev/null >"$work/out" 2>"$work/err"
  else
    TERM=$term "$bin" </dev/null >"$work/out" 2>"$work/err"
  fi
  status=$?
  check "TERM $term: status 2, one line on standard error, nothing drawn" \
    '[ $status = 2 ] && [ ! -s "$work/out" ] && [ "$(wc -l <"$work/err")" = 1 ] && grep -q "full-screen terminal" "$work/err"' \
    "$status $(cat "$work/out" "$work/err")"
done
TERM=dumb "$bin" ca </dev/null >"$work/out" 2>"$work/err"
check "TERM dumb: answers all the same" '[ $? = 0 ] && [ "$(head -1 "$work/out")" = "California (CA)" ]'
env -u TERM "$bin" --at $at 416 </dev/null >"$work/out" 2>/dev/null
check "TERM unset: answers all the same" '[ $? = 0 ] && [ "$(cat "$work/out")" = "416  Ontario (ON)  Toronto only  Eastern (GMT -5)$(t "08:00 EDT")" ]'

# --- On a terminal: colours as the listings have them, unless NO_COLOR -------------------
# script(1) gives the program a pseudo-terminal for standard output.
if command -v script >/dev/null; then
  on_tty() { script -qec "$1" /dev/null </dev/null >"$work/tty" 2>&1; }
  on_tty "TERM=xterm '$bin' nmi"
  check "a terminal: the name light magenta, code light green, city light cyan, zone light red" \
    'grep -qF $'"'"'\e[95mNorthern Mariana Islands\e[m'"'"' "$work/tty" && grep -qF $'"'"'\e[92m670\e[m'"'"' "$work/tty" && grep -qF $'"'"'\e[96mAll of'"'"' "$work/tty" && grep -qF $'"'"'\e[91mPapua New Guinea'"'"' "$work/tty"' \
    "$(cat -v "$work/tty")"
  on_tty "TERM=xterm NO_COLOR=1 '$bin' nmi"
  check "a terminal with NO_COLOR: no colour" '! has_escape "$work/tty" && grep -q "^670  All of" "$work/tty"' "$(cat -v "$work/tty")"
  on_tty "TERM=xterm NO_COLOR= '$bin' nmi"
  check "a terminal with NO_COLOR empty: colour" 'has_escape "$work/tty"' "$(cat -v "$work/tty")"
  on_tty "TERM=dumb '$bin' nmi"
  check "a dumb terminal: no colour" '! has_escape "$work/tty"' "$(cat -v "$work/tty")"
  on_tty "TERM=dumb '$bin'; echo status \$?"
  check "a dumb terminal: the full screen is not drawn" \
    '! has_escape "$work/tty" && grep -q "full-screen terminal" "$work/tty" && grep -q "status 2" "$work/tty"' "$(cat -v "$work/tty")"
else
  skip "the terminal checks need script(1)"
fi

# --- --mute: the title's tunes in silence, with the same timing ----------------------------
# Runs the program with the arguments in a fresh 80x25 tmux pane, sound recorded by ALSA's
# file device; leaves in $credit_ms how long the title took to reach the credit.
title_run() {
  rm -f "$work/tunes.raw" "$work/status"
  # A server of its own for every run: a server being shut down cannot take a new one.
  tmux -L "$sock" kill-server 2>/dev/null
  runs=$((runs + 1))
  sock="$base-$runs"
  write_recording_device "$work/asound.conf" "$work/tunes.raw"
  local start=$(date +%s%N)
  tmux -L "$sock" -f /dev/null new-session -d -s t -x 80 -y 25 \
    "ALSA_CONFIG_PATH='$work/asound.conf' '$bin' $*; echo \$? > '$work/status'; sleep 60"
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
    check "--mute: the title keeps its timing" '[ $credit_ms -ge 2900 ]' "credit after $credit_ms ms"
    check "--mute: nothing played" '[ ! -s "$work/tunes.raw" ]' "$(wc -c 2>/dev/null <"$work/tunes.raw") bytes recorded"
    check "--mute: 000 ends with status 0" '[ "$(cat "$work/status")" = 0 ]'
  else
    fail "--mute runs the full-screen program" "$(screen_plain)"
  fi
  # The same run without --mute does sound, where the program has ALSA (it loads the
  # library by name when the first tone plays, so the name is in the program).
  if grep -qa libasound "$bin"; then
    if title_run; then
      check "without --mute: the tunes are played" '[ -s "$work/tunes.raw" ]'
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
