#!/usr/bin/env bash
# Checks the folder dependency rule: a source file may include headers of its
# own folder and of folders on a lower layer only. Prints every include that
# breaks the rule and exits with 1; exits with 0 when there is none.
# Usage: scripts/check_layers.sh [source-dir]
#
# The layers, lowest first (a folder may include any folder of a lower number):
#   0 host                      every contact with the operating system
#   1 common                    console, text files, string lists, switches
#   2 context                   the Compiler context (see the state headers below)
#                               and the diagnostics, which report through it
#   3 scanner symbols instrlist
#   3 tools/lib                 the build tools' code (tabgen, datestamp)
#   4 tree units lowopt         the syntax tree; unit files; the low-level optimizer
#   5 treeopt
#   6 codegen
#   7 inlineasm
#   8 parser
#   9 driver                    start-up, options, KVR.INI, the module run, batch file
#  10 tools/tabgen tools/datestamp bench    programs built from the library
#
# State headers: every folder keeps its part of the context in its state.h,
# and context/compiler.h gathers them. A state.h declares data only: it may
# include common/, other state headers and the data headers named in DATA
# below, which in turn include only common/ and each other. So including the
# context brings in no stage's functions.
#
# Tests (*_test.cpp) are left out: a test of a lower folder may run the
# whole compiler.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

declare -A LAYER=(
  [host]=0 [common]=1 [context]=2 [tools/lib]=3
  [scanner]=3 [symbols]=3 [instrlist]=3
  [tree]=4 [units]=4 [lowopt]=4 [objwriter]=4
  [treeopt]=5 [codegen]=6 [inlineasm]=7 [parser]=8 [driver]=9
  [tools/tabgen]=10 [tools/datestamp]=10 [bench]=10
)
DATA=" symbols/records.h instrlist/instr.h tree/location.h "

# The folder of a path: tools/lib for tools/lib/x.h, codegen for codegen/x.h.
folder_of() {
  case "$1" in
    tools/*/*) echo "${1%/*}" ;;
    */*) echo "${1%%/*}" ;;
    *) echo "" ;;
  esac
}

faults=0
fault() {
  echo "$1"
  faults=$((faults + 1))
}

is_data() { [[ ${1##*/} == state.h || $DATA == *" $1 "* ]]; }

# May file (in folder from) include target (in folder to)?
allowed() {
  local file=$1 from=$2 target=$3 to=$4
  if is_data "$file"; then
    # A data header: common/ and data headers; only a state.h takes a state.h.
    [[ $to == common || $DATA == *" $target "* ]] && return 0
    [[ ${file##*/} == state.h && ${target##*/} == state.h ]]
  elif [[ $from == context ]]; then
    [[ $to == common || $to == context || ${target##*/} == state.h ]]
  else
    [[ $to == "$from" ]] || ((LAYER[$to] < LAYER[$from]))
  fi
}

sources() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp'
  else
    find . -path './build*' -prune -o \( -name '*.h' -o -name '*.cpp' \) -print | sed 's|^\./||'
  fi
}

while IFS= read -r file; do
  [[ $file == *_test.cpp || ! -f $file ]] && continue
  from=$(folder_of "$file")
  if [[ -z $from || -z ${LAYER[$from]+x} ]]; then
    fault "$file: folder ${from:-.} has no layer; give it one here and in ARCHITECTURE.md"
    continue
  fi
  while IFS=: read -r num target; do
    to=$(folder_of "$target")
    [[ -z $to ]] && continue  # a header generated into the build directory
    if [[ -z ${LAYER[$to]+x} ]]; then
      fault "$file:$num: includes $target of folder $to, which has no layer"
    elif ! allowed "$file" "$from" "$target" "$to"; then
      if is_data "$file"; then
        fault "$file:$num: a data header includes $target"
      elif [[ $from == context ]]; then
        fault "$file:$num: the context includes $target (only state headers and common/)"
      else
        fault "$file:$num: $from/ (layer ${LAYER[$from]}) includes $target ($to/, layer ${LAYER[$to]})"
      fi
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
           sed -E 's/^([0-9]+):[^"]*"([^"]+)".*/\1:\2/')
done < <(sources)

if ((faults > 0)); then
  echo "$faults include(s) break the folder dependency rule (see ARCHITECTURE.md)"
  exit 1
fi
echo "folder dependency rule holds"
