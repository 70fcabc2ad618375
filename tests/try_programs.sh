#!/usr/bin/env bash
# Runs every program of tests/programs (enabled or not) at every level and
# prints a pass/fail table, to see which programs can be enabled.
# Usage: tests/try_programs.sh [-v] [-j JOBS] [BUILD-DIR] [NAME...]
#   -v  print the failure details after the table
#   -j  programs run at the same time (default: the number of processors)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
verbose=0 jobs=$(nproc 2>/dev/null || echo 4)
while [ $# -gt 0 ]; do
  case "$1" in
    -v) verbose=1; shift ;;
    -j) jobs=$2; shift 2 ;;
    *) break ;;
  esac
done
build=${1:-$root/build}
[ $# -gt 0 ] && shift
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac
kvr="$build/kvr"
[ -x "$kvr" ] || { echo "try_programs.sh: $kvr not found; build first" >&2; exit 2; }

names=("$@")
. "$here/program_names.sh"
[ ${#names[@]} -eq 0 ] && mapfile -t names < <(program_names "$here")

work=$(mktemp -d "${TMPDIR:-/tmp}/kvr-try.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
levels=("O-" "default" "O2" "O3" "Ox")

setup() { # home target
  "$here/setup_home.sh" "$kvr" "$build" "$1" ${2:+"$2"} > "$1.log" 2>&1
}
home_ok=0
if setup "$work/home"; then home_ok=1; else echo "system unit: FAILED"; sed 's/^/  /' "$work/home.log" | head -n 20; fi

yasm_target=
if [ -f "$build/KVR.INI" ]; then
  yasm_target=$(awk '{ u = toupper($0) }
    u ~ /^[ \t]*\[[ \t]*TARGET[ \t]/ { s = u; sub(/^[ \t]*\[[ \t]*TARGET[ \t]+/, "", s); sub(/[] \t].*$/, "", s); sec = s }
    u ~ /^[ \t]*ASMDEF[ \t]*=.*YASM/ { print sec; exit }' "$build/KVR.INI")
fi
if [ -n "$yasm_target" ] && [ $home_ok = 1 ]; then
  levels+=("yasm")
  setup "$work/home-yasm" "$yasm_target" || echo "system unit (yasm target $yasm_target): FAILED"
fi

# One job per program and level; each writes its result file.
jobsfile="$work/jobs"
: > "$jobsfile"
for n in "${names[@]}"; do
  for l in "${levels[@]}"; do echo "$n $l" >> "$jobsfile"; done
done
runone() {
  n=$1 l=$2
  home="$WORK/home" opt=
  case "$l" in default) ;; yasm) home="$WORK/home-yasm" ;; *) opt="-$l" ;; esac
  if [ ! -d "$home" ]; then echo "FAIL $n: no KVR home" > "$WORK/$n.$l.log"; echo fail > "$WORK/$n.$l.res"; exit 0; fi
  if "$HERE/run_program.sh" "$KVRBIN" "$home" "$HERE/programs" "$n" $opt > "$WORK/$n.$l.log" 2>&1; then
    echo pass > "$WORK/$n.$l.res"
  else
    echo fail > "$WORK/$n.$l.res"
  fi
}
export -f runone
export WORK="$work" HERE="$here" KVRBIN="$kvr"
if [ $home_ok = 1 ]; then
  xargs -P "$jobs" -L 1 bash -c 'runone "$0" "$1"' < "$jobsfile"
fi

enabled=" $(grep -v '^#' "$here/programs/ENABLED" 2>/dev/null | tr '\n' ' ') "
printf '%-16s' "program"; for l in "${levels[@]}"; do printf ' %-8s' "$l"; done; printf ' enabled\n'
passed=0 total=0
for n in "${names[@]}"; do
  printf '%-16s' "$n"
  all=1
  for l in "${levels[@]}"; do
    r=$(cat "$work/$n.$l.res" 2>/dev/null || echo fail)
    [ "$r" = pass ] || all=0
    printf ' %-8s' "$r"
  done
  case "$enabled" in *" $n "*) printf ' yes' ;; esac
  printf '\n'
  total=$((total + 1)); [ $all = 1 ] && passed=$((passed + 1))
done
echo "$passed of $total programs pass at every level"
if [ $verbose = 1 ]; then
  for n in "${names[@]}"; do
    for l in "${levels[@]}"; do
      if [ "$(cat "$work/$n.$l.res" 2>/dev/null)" != pass ]; then
        echo "--- $n ($l)"; head -n 25 "$work/$n.$l.log" 2>/dev/null
      fi
    done
  done
fi
