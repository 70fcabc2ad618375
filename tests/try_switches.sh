#!/usr/bin/env bash
# Runs every program of tests/programs with extra compiler switches and
# prints a pass/fail table, one column for each set of switches.
# Usage: tests/try_switches.sh [-v] [-j JOBS] BUILD-DIR 'SWITCHES' ['SWITCHES'...] [-- NAME...]
#   each SWITCHES argument is one column: blank-separated options given to
#   every compilation, e.g. '-OC -Ox' or '-OpK7 -Ox' ("" is the default);
#   a column that starts with "{" is source text put in front of the
#   program's first line instead, e.g. '{$O-}' (line numbers stay as they are)
#   -v  print the failure details after the table
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
verbose=0 jobs=$(nproc 2>/dev/null || echo 4)
while [ $# -gt 0 ]; do
  case "$1" in
    -v) verbose=1; shift ;;
    -j) jobs=$2; shift 2 ;;
    *) break ;;
  esac
done
[ $# -ge 2 ] || { echo "usage: try_switches.sh [-v] [-j N] BUILD 'SWITCHES'... [-- NAME...]" >&2; exit 2; }
build=$1; shift
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac
kvr="$build/kvr"
[ -x "$kvr" ] || { echo "try_switches.sh: $kvr not found; build first" >&2; exit 2; }

sets=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do sets+=("$1"); shift; done
[ $# -gt 0 ] && shift
names=("$@")
. "$here/program_names.sh"
[ ${#names[@]} -eq 0 ] && mapfile -t names < <(program_names "$here")

work=$(mktemp -d "${TMPDIR:-/tmp}/kvr-sw.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
"$here/setup_home.sh" "$kvr" "$build" "$work/home" > "$work/home.log" 2>&1 ||
  { echo "system unit: FAILED"; head -n 20 "$work/home.log"; exit 1; }

jobsfile="$work/jobs"
: > "$jobsfile"
for n in "${names[@]}"; do
  for i in "${!sets[@]}"; do echo "$n $i" >> "$jobsfile"; done
done
printf '%s\n' "${sets[@]}" > "$work/sets"
runone() {
  n=$1 i=$2
  opts=$(sed -n "$((i + 1))p" "$WORK/sets")
  dir="$HERE/programs"
  case "$opts" in
    "{"*)
      # A copy of the folder with the text in front of the program.
      dir="$WORK/src.$n.$i"
      mkdir "$dir" && cp -p "$HERE/programs/$n".* "$dir/" || return
      for f in "$HERE"/programs/*.pas; do [ -e "$dir/${f##*/}" ] || ln -s "$f" "$dir/"; done
      { printf '%s' "$opts"; cat "$HERE/programs/$n.pas"; } > "$dir/$n.pas"
      opts= ;;
  esac
  # shellcheck disable=SC2086
  if "$HERE/run_program.sh" "$KVRBIN" "$WORK/home" "$dir" "$n" $opts > "$WORK/$n.$i.log" 2>&1; then
    echo pass > "$WORK/$n.$i.res"
  else
    echo fail > "$WORK/$n.$i.res"
  fi
}
export -f runone
export WORK="$work" HERE="$here" KVRBIN="$kvr"
xargs -P "$jobs" -L 1 bash -c 'runone "$0" "$1"' < "$jobsfile"

for i in "${!sets[@]}"; do printf 'column %d: %s\n' "$i" "${sets[$i]:-(default)}"; done
printf '%-16s' "program"; for i in "${!sets[@]}"; do printf ' %-5s' "$i"; done; printf '\n'
failed=0
for n in "${names[@]}"; do
  line=$(printf '%-16s' "$n") bad=0
  for i in "${!sets[@]}"; do
    r=$(cat "$work/$n.$i.res" 2>/dev/null || echo fail)
    [ "$r" = pass ] || bad=1
    line+=$(printf ' %-5s' "$r")
  done
  # Only the programs with a failure are listed.
  [ $bad = 1 ] && { echo "$line"; failed=$((failed + 1)); }
done
echo "$failed of ${#names[@]} programs fail under some switches"
if [ $verbose = 1 ]; then
  for n in "${names[@]}"; do
    for i in "${!sets[@]}"; do
      if [ "$(cat "$work/$n.$i.res" 2>/dev/null)" != pass ]; then
        echo "--- $n (${sets[$i]})"; head -n 25 "$work/$n.$i.log" 2>/dev/null
      fi
    done
  done
fi
[ $failed = 0 ]
