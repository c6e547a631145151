#!/usr/bin/env bash
# `cmake --install` puts the program (stripped), its manual page, the bash and zsh
# completions, the copyright and the changelog in place, under DESTDIR and under a prefix
# of one's own; the page renders without warnings, its examples are what the program
# answers (the README's and docs/usage.md's too) and it names every JSON key and every
# option of --help; the completions offer exactly the options of --help and the region
# codes the program lists. A part whose tool is missing is skipped (status 77).
#   install_test.sh <build directory> <project version>
set -u
. "$(dirname "$0")/support/script_checks.sh" install
build=$(realpath "$1")
version=$2

# Under /usr (a package) the zsh completion goes where Debian's zsh looks for its
# packages' completions; under any other prefix, to site-functions.
files="bin/vorandexis share/man/man1/vorandexis.1.gz share/bash-completion/completions/vorandexis
  share/doc/vorandexis/copyright share/doc/vorandexis/changelog.gz"

# --- DESTDIR, for packagers: the files land under DESTDIR + the prefix ----------------------
if DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >"$work/log" 2>&1; then
  pass "DESTDIR install runs"
else
  fail "DESTDIR install runs" "$(cat "$work/log")"
fi
for file in $files share/zsh/vendor-completions/_vorandexis; do holds "DESTDIR: $file" test -s "$work/stage/usr/$file"; done
holds "DESTDIR: the program is executable" test -x "$work/stage/usr/bin/vorandexis"
# Stripped: the build's program has a symbol table, the installed one none.
if command -v nm >/dev/null; then
  holds "the build's program has a symbol table" test -n "$(nm "$build/vorandexis" 2>/dev/null)"
  details=$(nm "$work/stage/usr/bin/vorandexis" 2>&1 | head -3) \
    holds "the installed program has none: it is stripped" test -z "$(nm "$work/stage/usr/bin/vorandexis" 2>/dev/null)"
else
  skip "the check that the program is stripped needs nm"
fi

# --- A prefix of one's own, as with --prefix ~/.local -----------------------------------------
prefix="$work/home/.local"
if cmake --install "$build" --prefix "$prefix" >"$work/log" 2>&1; then
  pass "prefix install runs"
else
  fail "prefix install runs" "$(cat "$work/log")"
fi
for file in $files share/zsh/site-functions/_vorandexis; do holds "prefix: $file" test -s "$prefix/$file"; done
program="$prefix/bin/vorandexis"
bin=$program
# The installed program finds the tz database for the time there.
expect 0 "^416  Ontario (ON)  Toronto only  Eastern (GMT -5)  at 08:00 EDT" "" -- "$program" --at 2026-07-01T12:00:00Z 416
expect 0 "^vorandexis $version
Numbering plan data: " "" -- "$program" --version
# Each part of the plan's data by its source and date.
details=$("$program" --version) holds "--version names each part of the plan's data, by its source and date" \
  grep -qE '^Numbering plan data: [a-z ,]+ from [^;]+, [0-9]{4}-[0-9]{2}-[0-9]{2}(; [a-z ,]+ from [^;]+)*$' <("$program" --version)

# --- The manual page -------------------------------------------------------------------
# Installed compressed, as Debian has them; checked as a page.
gzip -dc "$prefix/share/man/man1/vorandexis.1.gz" >"$work/vorandexis.1"
page="$work/vorandexis.1"
details="" holds "the changelog is Debian's, at this version" \
  is "$(gzip -dc "$prefix/share/doc/vorandexis/changelog.gz" | head -1)" "vorandexis ($version) unstable; urgency=medium"
details=$(grep "^\.TH" "$page") holds "the page carries the version" grep -q "^\.TH VORANDEXIS 1 .*\"vorandexis $version\"" "$page"
for section in NAME SYNOPSIS DESCRIPTION QUERIES OPTIONS JSON KEYS ENVIRONMENT "EXIT STATUS" FILES; do
  details="" holds "the page has $section" grep -q "^\.SH \"\?$section\"\?$" "$page"
done
for name in TERM COLORTERM LANG ESCDELAY NO_COLOR; do
  details="" holds "the page describes $name" grep -q "$name" "$page"
done
if command -v groff >/dev/null; then
  groff -man -Tutf8 -ww -z "$page" >"$work/warnings" 2>&1
  details=$(cat "$work/warnings") holds "groff renders the page without warnings" test ! -s "$work/warnings"
else
  skip "groff is not installed"
fi
if command -v mandoc >/dev/null; then
  mandoc -T lint -W warning "$page" >"$work/warnings" 2>&1
  details=$(cat "$work/warnings") holds "mandoc finds nothing to warn of" test ! -s "$work/warnings"
else
  skip "mandoc is not installed"
fi
if command -v man >/dev/null; then
  MANWIDTH=80 man -l "$page" >"$work/rendered" 2>"$work/warnings"
  details="" holds "man -l shows the page" grep -q "vorandexis - look up North American telephone area codes" "$work/rendered"
  details=$(cat "$work/warnings") holds "man -l warns of nothing" test ! -s "$work/warnings"
  details="" holds "the rendered page fits 80 columns" test "$(wc -L <"$work/rendered")" -le 80
else
  skip "man is not installed"
fi

# The page's examples are what the installed program answers: each ".B command" of
# EXAMPLES is run and its output compared with the lines between .EX and .EE. The times
# on the clock (and their day, where it is not the user's) differ from run to run, so both
# sides show them as "now TIME".
# same_answer EXPECTED ACTUAL: an example's output, there and the same.
same_answer() { [ -n "$1" ] && [ "$1" = "$2" ]; }
unescape() { sed -e 's/\\-/-/g' -e "s/\\\\(aq/'/g" -e 's/\\(dq/"/g'; }
mask_times() {
  sed -E 's/  now ([A-Z][a-z]{2} )?[0-9]{2}:[0-9]{2} [A-Za-z+0-9-]+((, | and )([A-Z][a-z]{2} )?[0-9]{2}:[0-9]{2} [A-Za-z+0-9-]+)*$/  now TIME/'
}
examples=$(sed -n '/^\.SH EXAMPLES/,/^\.SH/p' "$page" | sed -n 's/^\.B //p' | unescape)
details=$(sed -n '/^\.SH EXAMPLES/,$p' "$page") holds "the page has examples" test -n "$examples"
while IFS= read -r example; do
  expected=$(sed -n '/^\.SH EXAMPLES/,/^\.SH/p' "$page" | unescape |
    awk -v cmd=".B $example" '$0 == cmd {found = 1; next} found && /^\.EX/ {inside = 1; next}
         inside && /^\.EE/ {exit} inside {print}' | mask_times)
  if [[ $example == *"| jq "* ]] && ! command -v jq >/dev/null; then
    skip "the example '$example' needs jq"
    continue
  fi
  actual=$(PATH="$prefix/bin:$PATH" bash -c "$example" </dev/null 2>/dev/null | mask_times)
  details=$(printf 'page:\n%s\nprogram:\n%s' "$expected" "$actual") \
    holds "the page's example '$example' is what the program answers" same_answer "$expected" "$actual"
done <<<"$examples"

# The same for the examples of lookups from the shell in the README and docs/usage.md:
# each "    $ command" line and the indented lines under it, up to the next command or a
# line that is not indented.
for readme in "$(dirname "$0")/../README.md" "$(dirname "$0")/../docs/usage.md"; do
doc=${readme##*/../}
readme_examples=$(sed -n 's/^    \$ //p' "$readme")
details="" holds "$doc has examples" test -n "$readme_examples"
while IFS= read -r example; do
  expected=$(awk -v cmd="    \$ $example" '$0 == cmd {found = 1; next}
      found && (/^    \$ / || !/^    /) {exit} found {print substr($0, 5)}' "$readme" | mask_times)
  if [[ $example == *"| jq "* ]] && ! command -v jq >/dev/null; then
    skip "$doc's example '$example' needs jq"
    continue
  fi
  actual=$(PATH="$prefix/bin:$PATH" bash -c "$example" </dev/null 2>/dev/null | mask_times)
  details=$(printf '%s:\n%s\nprogram:\n%s' "$doc" "$expected" "$actual") \
    holds "$doc's example '$example' is what the program answers" same_answer "$expected" "$actual"
done <<<"$readme_examples"
done

# Every key the JSON answers carry is named in the page's JSON section, the keys of the
# answers that found nothing included.
if command -v python3 >/dev/null; then
  json_keys=$({
    "$program" --json 416 ca ontario
    "$program" --json 800 876 211 999 zz Califonia "(416) 555-1234"
    "$program" --json --list
  } </dev/null 2>/dev/null | python3 -c '
import json, sys
keys = set()
def walk(v):
    if isinstance(v, dict):
        for k, x in v.items():
            keys.add(k)
            walk(x)
    elif isinstance(v, list):
        for x in v:
            walk(x)
for document in sys.stdin.read().replace("}\n{", "}\x00{").split("\x00"):
    walk(json.loads(document))
print("\n".join(sorted(keys)))')
  json_section=$(sed -n '/^\.SH JSON/,/^\.SH/p' "$page")
  unnamed=$(for key in $json_keys; do
    grep -qE "^\.(B|BR) $key( |,|\$)|^\.B .*\b$key\b" <<<"$json_section" || echo "$key"
  done)
  details="" holds "the JSON answers have keys" test -n "$json_keys"
  details="not in the page: $(echo $unnamed)" holds "the page names every key of the JSON answers" test -z "$unnamed"
else
  skip "the check of the JSON keys against the page needs python3"
fi

# --- The program's options, as its --help lists them: the page names each -----------------------
# The names at the start of the entries of --help's options ("--tsv, --csv", "--at INSTANT").
help_options=$("$program" --help | sed -n '/^Options:/,/^$/p' | sed -nE 's/^ +(-[^ ].*)/\1/p' | sed -E 's/(  |$).*//' |
  grep -oE -- '--[a-z-]*' | tr '\n' ' ')
help_options=${help_options% }
details="" holds "--help lists options" test -n "$help_options"
# The tags of the page's OPTIONS section, the line after each .TP.
page_options=$(sed -n '/^\.SH OPTIONS/,/^\.SH [^O]/p' "$page" | sed -n '/^\.TP/{n;p}' | sed 's/\\-/-/g' |
  grep -oE -- '--[a-z-]*' | sort -u | tr '\n' ' ')
details="the page's: $page_options" holds "the page's OPTIONS are those of --help" \
  is "$page_options" "$(tr ' ' '\n' <<<"$help_options" | sort -u | tr '\n' ' ')"

# --- The completions offer exactly the codes the program takes ---------------------------------
codes=$("$program" --list | awk '{print $1}' | tr '\n' ' ')
codes=${codes% }
# Then the short forms of the regions the queries take, from the JSON of --list.
if command -v python3 >/dev/null; then
  forms=$("$program" --json --list | python3 -c '
import json, sys
print(" ".join(f for r in json.load(sys.stdin)["regions"] for f in r["short_forms"]))')
  [ -n "$forms" ] && codes="$codes $forms"
fi
bash_file="$prefix/share/bash-completion/completions/vorandexis"
zsh_file="$prefix/share/zsh/site-functions/_vorandexis"
details=$(grep "local regions" "$bash_file") holds "bash: the codes of --list" grep -qF "local regions=\"$codes\"" "$bash_file"
zsh_codes=$(sed -n "s/^  '\([A-Za-z]*\):.*/\1/p" "$zsh_file" | tr '\n' ' ')
details="" holds "zsh: the codes of --list" is "${zsh_codes% }" "$codes"

# Asks bash's completion function what it offers for the words given (the last one being
# completed).
complete_bash() {
  bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _vorandexis; printf "%s\n" "${COMPREPLY[*]}"' \
    _ "$bash_file" "$@"
}
# completes OFFERED WORDS...: one row of the table; bash offers OFFERED for the last word.
completes() {
  local want=$1
  shift
  details="" holds "bash: $* offers '$want'" is "$(complete_bash "$@")" "$want"
}
# Region codes in the case typed, after --json and after --at's instant.
completes "nc nd ne nh nj nm nv ny nmi nb nl ns nt nu neb nebr nev nfld nwt" vorandexis n
# The short forms of regions, in the case typed; no places.
completes "PE PEI"                                     vorandexis PE
completes "sask"                                       vorandexis sas
completes "NM NMI"                                     vorandexis NM
completes "NM NMI"                                     vorandexis --json NM
completes "nm nmi"                                     vorandexis --at 2026-07-01T12:00:00Z --json nm
# The options: every one that --help lists, in its order, and none after --.
completes "$help_options"                              vorandexis --
completes "--json"                                     vorandexis ca --j
completes "--tsv"                                      vorandexis --t
completes "--csv"                                      vorandexis 416 --c
completes ""                                           vorandexis -- --
# No region codes after --list, --mute or --no-title, nor for the instant of --at.
completes ""                                           vorandexis --list n
completes ""                                           vorandexis --li N
completes ""                                           vorandexis --no-title n
completes ""                                           vorandexis --json --at 2

if command -v zsh >/dev/null; then
  details="" holds "zsh: the completion file parses" zsh -n "$zsh_file"
  # An interactive zsh in tmux completes a word; the list it shows comes back.
  if command -v tmux >/dev/null; then
    # Waits up to 10 s for the pane to show a line matching the pattern (grep -E).
    shows() {
      local deadline=$((SECONDS + 10))
      while [ $SECONDS -lt $deadline ]; do
        screen_plain | grep -qE -- "$1" && return 0
        sleep 0.1
      done
      return 1
    }
    # Types the words and Tab twice in a fresh zsh that has loaded the completions.
    zsh_complete() {
      new_pane 100 30 "env -i TERM=xterm HOME='$work' PATH='$prefix/bin:/usr/bin:/bin' PS1='zsh> ' zsh -f"
      tmux -L "$sock" send-keys -t t "fpath=('$prefix/share/zsh/site-functions' \$fpath); autoload -U compinit; compinit -u -D; clear; echo READY" Enter
      shows "^READY" || return 1
      tmux -L "$sock" send-keys -t t "$1" Tab Tab
    }
    zsh_complete "vorandexis nm"
    if shows "^NMI +-- Northern Mariana Islands" && screen_plain | grep -qE "^NM +-- New Mexico"; then
      pass "zsh: region codes with their names, in either case"
    else
      fail "zsh: region codes with their names, in either case" "$(screen_plain)"
    fi
    zsh_complete "vorandexis --"
    if shows "^--json +-- answer as one JSON document" && screen_plain | grep -qE "^--list "; then
      pass "zsh: options with their descriptions"
    else
      fail "zsh: options with their descriptions" "$(screen_plain)"
    fi
    # Every option of --help but "--", which zsh takes itself.
    unoffered=$(for option in $help_options; do
      [ "$option" = -- ] || screen_plain | grep -qE -- "(^| )$option( |=|\$)" || echo "$option"
    done)
    details="not offered: $(echo $unoffered)
$(screen_plain)" holds "zsh: every option of --help" test -z "$unoffered"
  else
    skip "zsh's completion in a terminal needs tmux"
  fi
else
  skip "zsh is not installed"
fi

finish
