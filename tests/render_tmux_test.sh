#!/usr/bin/env bash
# The renderer in a real terminal: tmux at 80x25 runs the program through a session in
# each terminal mode (UTF-8, a locale without UTF-8, 24-bit colour). Wherever the
# program waits, every cell of the pane, colours included, must look as the program's
# screen model says (pane_check runs the same keys in memory), first as drawn update by
# update, then again after a resize has made the program draw everything anew. Without
# UTF-8 the bytes the pane received hold nothing over 127 and leave ASCII in G0.
set -u
. "$(dirname "$0")/support/script_checks.sh" render
bin=$(realpath "$1")
check=$(realpath "$2")

# Starts the program in a fresh 80x25 pane with the environment given, recording every
# byte the pane receives from its first one.
start() {
  rm -f "$work/go" "$work/out.raw"
  new_pane 80 25 "while [ ! -e '$work/go' ]; do sleep 0.05; done; env $1 '$bin'; echo; echo SHELL-PROMPT; sleep 60"
  tmux -L "$sock" pipe-pane -t t -o "cat > '$work/out.raw'"
  sleep 0.2
  touch "$work/go"
}

typed=()
# Types each character as a key of its own; "\r" is Enter.
press() {
  local k
  for k in "$@"; do
    typed+=("$k")
    if [ "$k" = $'\r' ]; then tmux -L "$sock" send-keys -t t Enter
    else tmux -L "$sock" send-keys -t t -l "$k"; fi
    sleep 0.05
  done
}

# Waits until the pane shows the model's screen for the keys typed so far.
matches() {
  local deadline=$((SECONDS + ${2:-10}))
  while :; do
    tmux -L "$sock" capture-pane -p -e -N -t t > "$work/got"
    "$check" "$1" "$work/got" "${typed[@]}" > "$work/diff" && return 0
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.1
  done
}

# The screen at a wait, as drawn, and once more drawn anew after a resize.
checkpoint() {
  local mode=$1 name=$2 wait=${3:-10}
  if matches "$mode" "$wait"; then pass "$mode: $name"; else fail "$mode: $name" "$(cat "$work/diff")"; fi
  tmux -L "$sock" resize-window -t t -x 81 -y 25
  sleep 0.2
  tmux -L "$sock" resize-window -t t -x 80 -y 25
  if matches "$mode" 5; then pass "$mode: $name, drawn anew"; else fail "$mode: $name, drawn anew" "$(cat "$work/diff")"; fi
}

session() {
  local mode=$1 env=$2
  typed=()
  start "$env"
  # Keys typed before the program has set up its terminal are dropped: the title first.
  wait_for "Written  by:" 15
  press " "
  checkpoint "$mode" "the help panel and the prompt" 20
  press c a
  checkpoint "$mode" "a reply typed"
  press $'\r'
  checkpoint "$mode" "California, page 1"
  press x
  checkpoint "$mode" "page 2"
  press y
  checkpoint "$mode" "page 3 and the prompt"
  press z z $'\r'
  checkpoint "$mode" "the rejection banner"
  press n m i $'\r'
  checkpoint "$mode" "the Northern Mariana Islands over the banner"
  press a k $'\r'
  checkpoint "$mode" "Alaska"
  press o n $'\r'
  checkpoint "$mode" "Ontario, page 1"
  press q
  checkpoint "$mode" "Ontario, page 2"
  press a , b $'\r'
  checkpoint "$mode" "Redo from start"
  press 0 0 0 $'\r'
  wait_for SHELL-PROMPT 5
  tmux -L "$sock" pipe-pane -t t
  sleep 0.2
}

session utf8 "TERM=screen"

session narrow "TERM=screen LANG=C LC_ALL=C"
if [ -s "$work/out.raw" ] && ! LC_ALL=C grep -q $'[\x80-\xff]' "$work/out.raw"; then
  pass "narrow: no byte over 127 reached the terminal"
else
  fail "narrow: no byte over 127 reached the terminal" "$(LC_ALL=C grep -c $'[\x80-\xff]' "$work/out.raw") lines with such bytes"
fi
if python3 - "$work/out.raw" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
last = max(data.rfind(b"\x1b(0"), data.rfind(b"\x1b(B"))
sys.exit(0 if b"\x1b(0" in data and data[last:last + 3] == b"\x1b(B" else 1)
PY
then pass "narrow: the line-drawing set was used, and ASCII is left in G0"
else fail "narrow: the line-drawing set was used, and ASCII is left in G0"; fi

session utf8,truecolour "TERM=screen COLORTERM=truecolor"
if grep -q $'\x1b\\[[0-9;]*38;2;170;85;0' "$work/out.raw" && ! grep -qE $'\x1b\\[[0-9;]*(3[0-7]|9[0-7])m' "$work/out.raw"; then
  pass "truecolour: the palette's own colours, brown as AA5500"
else
  fail "truecolour: the palette's own colours, brown as AA5500"
fi

echo "$passes passed, $failures failed"
[ $failures = 0 ]
