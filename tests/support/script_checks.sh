# What the test scripts share: a scratch folder and tmux servers of their own, all
# removed on exit; the "ok" and "not ok" lines they print, from rows of tables (expect:
# a run's exit status and what it wrote; holds: a condition that is a command of its
# own); a fresh tmux pane, its screen and the waits for it. Sourced with the script's short name:
#   . "$(dirname "$0")/support/script_checks.sh" session
# The screen is UTF-8 whatever the caller's locale is.
export LC_ALL=C.UTF-8
work=$(mktemp -d)
base="vorandexis-$1-$$"
# tmux servers are "$base-0" to "$base-$runs"; a script starts a new one per run.
runs=0
sock="$base-0"
failures=0
passes=0
cleanup() {
  for ((i = 0; i <= runs; i++)); do tmux -L "$base-$i" kill-server 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

skips=0
# plan_as_of PROGRAM: what its answers say the plan's data is as of, "March 2026": the
# oldest of the dates its --version names.
plan_as_of() {
  local months=(January February March April May June July August September October November December)
  local oldest
  oldest=$("$1" --version | grep -oE '[0-9]{4}-[0-9]{2}-[0-9]{2}' | sort | head -1)
  echo "${months[10#${oldest:5:2} - 1]} ${oldest:0:4}"
}
pass() { passes=$((passes + 1)); echo "ok - $1"; }
# skip REASON: a part that cannot run here for want of a tool. The script then ends as
# skipped (ctest's SKIP_RETURN_CODE 77) unless a check failed.
skip() { skips=$((skips + 1)); echo "# skipped: $1"; }
# The last line of a script: the summary, and status 1 when a check failed, 77 when
# none failed but a part was skipped, 0 otherwise.
finish() {
  echo "$passes passed, $failures failed, $skips skipped"
  [ $failures = 0 ] || exit 1
  [ $skips = 0 ] || exit 77
  exit 0
}
fail() { failures=$((failures + 1)); echo "not ok - $1"; [ -n "${2:-}" ] && printf '%s\n' "$2" | sed 's/^/# /'; }

# holds NAME COMMAND...: passes when the command succeeds; a failure shows the command as
# it ran, then $details when set, else the pane's screen.
holds() {
  local name=$1
  shift
  if "$@"; then
    pass "$name"
  else
    fail "$name" "$(printf '%q ' "$@")
${details-$(screen_plain)}"
  fi
  unset details
}

# text_matches WANT TEXT: whether the text is the one wanted. WANT is the text itself,
# "" for nothing, "*" for anything, "^TEXT" for a text that begins so, "~TEXT" for one
# holding it.
text_matches() {
  case $1 in
    '*') return 0 ;;
    '^'*) [[ $2 == "${1:1}"* ]] ;;
    '~'*) [[ $2 == *"${1:1}"* ]] ;;
    *) [ "$2" = "$1" ] ;;
  esac
}
# Conditions for holds, each a command of its own.
# is GOT WANT: the same text.
is() { [ "$1" = "$2" ]; }
# lacks TEXT PART: the text does not hold the part.
lacks() { [[ $1 != *"$2"* ]]; }
# not COMMAND...: the command fails.
not() { ! "$@"; }
same_file() { cmp -s "$1" "$2"; }
# file_is FILE TEXT: the file holds the text (a last line end aside).
file_is() { [ "$(cat "$1" 2>/dev/null)" = "$2" ]; }

# Ways to run a command in a row of expect, each with the command's own status: standard
# input the text given or a file, standard output onto a full disk.
from_text() {
  local text=$1
  shift
  "$@" < <(printf '%s' "$text")
}
from_file() {
  local file=$1
  shift
  "$@" <"$file"
}
into_full() { "$@" >/dev/full; }

# expect STATUS OUT ERR -- COMMAND...: one row of a table. Runs the command, standard
# input from /dev/null, and checks its exit status and what it wrote to standard output
# and standard error (each as text_matches takes it; a last line end is not counted).
# Named by the command line, $bin shown as its file name; leaves $status, $out and $err.
expect() {
  local want_status=$1 want_out=$2 want_err=$3
  if [ "${4-}" != -- ]; then
    fail "a row of the table: expect STATUS OUT ERR -- COMMAND..." "$(printf '%q ' "$@")"
    return
  fi
  shift 4
  "$@" </dev/null >"$work/out" 2>"$work/err"
  status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
  local name
  name=$(printf '%q ' "$@")
  name=${name% }
  [ -n "${bin:-}" ] && name=${name//"$(printf %q "$bin")"/"${bin##*/}"}
  if [ "$status" = "$want_status" ] && text_matches "$want_out" "$out" && text_matches "$want_err" "$err"; then
    pass "$name"
  else
    fail "$name" "$(printf 'status %s, wanted %s\nstandard output:\n%s\nstandard error:\n%s' "$status" "$want_status" \
      "$(cat -v "$work/out")" "$(cat -v "$work/err")")"
  fi
}

# new_pane COLUMNS ROWS COMMAND: a fresh tmux pane ("t") of that size running the shell
# command, on a server of its own: a server being shut down cannot take a new one.
new_pane() {
  tmux -L "$sock" kill-server 2>/dev/null
  runs=$((runs + 1))
  sock="$base-$runs"
  tmux -L "$sock" -f /dev/null new-session -d -s t -x "$1" -y "$2" "$3"
}
screen_plain() { tmux -L "$sock" capture-pane -p -t t 2>/dev/null; }
row() { screen_plain | sed -n "${1}p"; }
keys() { tmux -L "$sock" send-keys -t t "$@"; }
# The pane's conditions for holds: row N holds TEXT, row N is all of REGEX (grep), the
# screen holds TEXT, tmux's FORMAT for the pane gives VALUE.
row_has() { row "$1" | grep -qF -- "$2"; }
row_is() { row "$1" | grep -qx -- "$2"; }
screen_has() { screen_plain | grep -qF -- "$1"; }
pane_shows() { [ "$(tmux -L "$sock" display -p -t t "$1")" = "$2" ]; }

# Waits until the plain screen holds the text (grep -F), for up to $2 seconds.
wait_for() {
  local deadline=$((SECONDS + ${2:-10}))
  while [ $SECONDS -lt $deadline ]; do
    screen_plain | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  return 1
}
# Waits until the file is there and not empty, for up to $2 seconds.
wait_file() {
  local deadline=$((SECONDS + ${2:-10}))
  while [ $SECONDS -lt $deadline ]; do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
# An ALSA configuration whose default device records what is played, raw, into $2.
write_recording_device() {
  cat >"$1" <<CONF
pcm.!default {
    type file
    slave.pcm { type null }
    file "$2"
    format "raw"
}
CONF
}
