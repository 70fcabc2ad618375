#!/usr/bin/env bash
# What the range and overflow checks cost: compiles every program of
# bench/programs with KVR without and with {$R+}{$Q+} in front of it, and
# (when fpc is installed) with the second compiler (-Mobjfpc, its own
# 64-bit target) at -O2 without and with
# -Cr -Co, checks each output against NAME.out and prints the fastest of
# RUNS native runs of each build and the slowdown the checks cause, side by
# side.
# Usage: bench/checks_cost.sh [-r RUNS] [BUILD-DIR] [KVR-OPTION...]
#   RUNS        runs of each build, the fastest counts (default 5)
#   BUILD-DIR   the build directory with kvr (default: build)
#   KVR-OPTION  switches for both KVR builds (default: none, the default level)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
runs=5
[ "${1:-}" = -r ] && { runs=$2; shift 2; }
build=${1:-$root/build}
[ $# -gt 0 ] && shift
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac
options=("$@")
[ -x "$build/kvr" ] || { echo "checks_cost.sh: $build/kvr not found; build first" >&2; exit 2; }
fpc=$(command -v fpc || true)

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kvr-checks.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
"$root/tests/setup_home.sh" "$build/kvr" "$build" "$tmp/home" || exit 1
export KVR="$tmp/home/"
unset COMSPEC

# fastest NAME DIR EXE: the fastest of $runs runs in milliseconds (one
# decimal), or "wrong" when the output differs from NAME.out.
fastest() {
  local name=$1 dir=$2 exe=$3 best= start us run
  (cd "$dir" && timeout 120 "./$exe" > actual.out 2>&1) && cmp -s "$dir/actual.out" "$here/programs/$name.out" ||
    { echo wrong; return; }
  for ((run = 0; run < runs; run++)); do
    start=$(date +%s%N)
    (cd "$dir" && "./$exe" > /dev/null 2>&1)
    us=$(( ($(date +%s%N) - start) / 1000 ))
    if [ -z "$best" ] || [ "$us" -lt "$best" ]; then best=$us; fi
  done
  awk -v u="$best" 'BEGIN { printf "%.1f", u / 1000 }'
}

# kvr NAME PREFIX DIR: builds NAME with PREFIX in front of its source.
kvr() {
  local name=$1 prefix=$2 dir=$3
  rm -rf "$dir" && mkdir -p "$dir"
  { printf '%s' "$prefix"; cat "$here/programs/$name.pas"; } > "$dir/$name.pas"
  (cd "$dir" && timeout 120 "$build/kvr" -Bx "${options[@]}" "$name.pas" > compile.log 2>&1)
}

# second NAME DIR OPTION...: builds NAME with the second compiler.
second() {
  local name=$1 dir=$2
  shift 2
  rm -rf "$dir" && mkdir -p "$dir" && cp "$here/programs/$name.pas" "$dir/"
  (cd "$dir" && timeout 120 "$fpc" -Mobjfpc -O2 "$@" -o"$dir/prog" "$name.pas" > compile.log 2>&1)
}

slowdown() {
  case "$1$2" in *[!0-9.]*) echo -; return ;; esac
  awk -v a="$1" -v b="$2" 'BEGIN { if (a > 0) printf "%+.0f%%", (b - a) * 100 / a; else print "-" }'
}

status=0
printf '%-10s %9s %9s %9s   %9s %9s %9s\n' program "kvr ms" "R+Q+ ms" slowdown "fpc ms" "-Cr-Co" slowdown
for src in "$here"/programs/*.pas; do
  name=$(basename "$src" .pas)
  upper=$(printf '%s' "$name" | tr 'a-z' 'A-Z')
  plain=failed checked=failed
  kvr "$name" "" "$tmp/plain" && plain=$(fastest "$name" "$tmp/plain" "$upper")
  kvr "$name" '{$R+}{$Q+}' "$tmp/checked" && checked=$(fastest "$name" "$tmp/checked" "$upper")
  f1=- f2=-
  if [ -n "$fpc" ]; then
    f1=failed f2=failed
    second "$name" "$tmp/fpc" && f1=$(fastest "$name" "$tmp/fpc" prog)
    second "$name" "$tmp/fpcc" -Cr -Co && f2=$(fastest "$name" "$tmp/fpcc" prog)
  fi
  case "$plain$checked" in *[!0-9.]*) status=1 ;; esac
  printf '%-10s %9s %9s %9s   %9s %9s %9s\n' "$name" "$plain" "$checked" "$(slowdown "$plain" "$checked")" \
    "$f1" "$f2" "$(slowdown "$f1" "$f2")"
done
exit $status
