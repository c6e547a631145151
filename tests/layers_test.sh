#!/usr/bin/env bash
# The layers check (tools/layers) on a copy of the tree: the tree as it is passes; an
# include or a link that points up or sideways, a system header in the core, and a folder
# the check does not know each fail it, with a message naming the file and the rule.
#   layers_test.sh <source tree>
set -u
. "$(dirname "$0")/support/script_checks.sh" layers
src=$(realpath "$1")
layers="$src/tools/layers"

# A fresh copy of the tree's files that git knows, as a work tree of its own.
fresh_tree() {
  rm -rf "$work/tree" && mkdir "$work/tree"
  (cd "$src" && git ls-files -z | xargs -0 sh -c 'for f; do [ -e "$f" ] && echo "$f"; done' sh |
    tar -cf - -T - | tar -xf - -C "$work/tree")
  git -C "$work/tree" init -q && git -C "$work/tree" add -A
}

# expect_failure NAME MESSAGE: the check of the tree fails and says MESSAGE (grep -F).
expect_failure() {
  git -C "$work/tree" add -A
  local out status want=$2
  out=$("$layers" --check "$work/tree" 2>&1)
  status=$?
  check "$1" '[ $status = 1 ] && printf "%s\n" "$out" | grep -qF -- "$want"' "status $status, said: $out"
}

command -v git >/dev/null || { echo "# skipped: no git"; exit 77; }

fresh_tree
out=$("$layers" --check "$work/tree" 2>&1)
status=$?
check "the tree as it is keeps its layers" '[ $status = 0 ] && [ -z "$out" ]' "status $status, said: $out"

fresh_tree
echo '#include "console/console.hpp"' >>"$work/tree/data/region_table.hpp"
expect_failure "an include pointing up fails" \
  'data/region_table.hpp: includes "console/console.hpp" of console/, which data/ may not use'

fresh_tree
echo '#include "program/program.hpp"' >>"$work/tree/lookup/query.cpp"
expect_failure "an include pointing sideways fails" \
  'lookup/query.cpp: includes "program/program.hpp" of program/, which lookup/ may not use'

fresh_tree
echo '#include "cli/answer_text.hpp"' >>"$work/tree/lookup/shell_answer.cpp"
expect_failure "a lookup reaching into a format fails" \
  'lookup/shell_answer.cpp: includes "cli/answer_text.hpp" of cli/, which lookup/ may not use'

fresh_tree
echo '#include <unistd.h>' >>"$work/tree/terminal/renderer.cpp"
expect_failure "a system header in the core fails" \
  'terminal/renderer.cpp: includes <unistd.h>, which only the platform rooms may use'

fresh_tree
echo 'target_link_libraries(vorandexis_console PRIVATE vorandexis_program)' >>"$work/tree/console/CMakeLists.txt"
expect_failure "a link pointing up fails" \
  'console/CMakeLists.txt: vorandexis_console links vorandexis_program of program/, which console/ may not use'

fresh_tree
echo 'target_link_libraries(vorandexis_web PRIVATE vorandexis_posix)' >>"$work/tree/platform/web/CMakeLists.txt"
expect_failure "the web room linking the POSIX room fails" \
  'vorandexis_web links vorandexis_posix of platform/posix/, which platform/web/ may not use'

fresh_tree
mkdir "$work/tree/newroom"
printf '// A room of its own.\n#include "data/region_table.hpp"\n' >"$work/tree/newroom/lookup.cpp"
expect_failure "a folder of C++ files the table does not know fails, saying where to add it" \
  'newroom/: it holds C++ files, but tools/layers does not know the folder as a room; add it to ROOMS in tools/layers'

fresh_tree
mkdir "$work/tree/newroom"
printf 'add_library(vorandexis_newroom INTERFACE)\n' >"$work/tree/newroom/CMakeLists.txt"
expect_failure "a CMake target in a folder the table does not know fails" \
  'newroom/: its CMakeLists.txt makes vorandexis_newroom, but tools/layers does not know the folder'

fresh_tree
echo '#include "data/no_such_file.hpp"' >>"$work/tree/data/region_table.cpp"
expect_failure "an include of no file of the tree fails" \
  'data/region_table.cpp: includes "data/no_such_file.hpp", which is no file of the tree'

finish
