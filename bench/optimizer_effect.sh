#!/usr/bin/env bash
# The optimizer's effect on the generated code: compiles the compute-bound
# programs of bench/programs at each level, checks their output against
# NAME.out, and counts the instructions each run executes with valgrind's
# callgrind tool. The time column is the fastest of three native runs (the
# optimizer's scheduling shows in time more than in instruction counts).
# Usage: bench/optimizer_effect.sh [BUILD-DIR] [LEVEL...]
#   BUILD-DIR  the build directory with kvr, KVR.INI, system.pas and targets/
#              (default: build)
#   LEVEL      compiler switches to compare (default: -O- "" -Ox; "" is the
#              default level); one that starts with "{" is source text put in
#              front of each program instead, e.g. '{$R+}{$Q+}' for the cost of
#              the run-time checks
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${1:-$root/build}
[ $# -gt 0 ] && shift
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac
levels=("$@")
[ ${#levels[@]} -eq 0 ] && levels=(-O- "" -Ox)
command -v valgrind > /dev/null || { echo "optimizer_effect.sh: valgrind is not installed" >&2; exit 2; }
[ -x "$build/kvr" ] || { echo "optimizer_effect.sh: $build/kvr not found; build first" >&2; exit 2; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kvr-opt.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
"$root/tests/setup_home.sh" "$build/kvr" "$build" "$tmp/home" || exit 1
export KVR="$tmp/home/"
unset COMSPEC

status=0
printf '%-10s %-8s %15s %9s %9s\n' program level instructions "vs -O-" "best ms"
for src in "$here"/programs/*.pas; do
  name=$(basename "$src" .pas)
  upper=$(printf '%s' "$name" | tr 'a-z' 'A-Z')
  base=
  for level in "${levels[@]}"; do
    shown=${level:-default}
    work="$tmp/work"
    rm -rf "$work" && mkdir -p "$work" && cp "$src" "$work/"
    args=(-Bx)
    case "$level" in
      "{"*) { printf '%s' "$level"; cat "$src"; } > "$work/$name.pas" ;;  # source text in front
      ?*) read -r -a words <<< "$level"; args+=("${words[@]}") ;;
    esac
    if ! (cd "$work" && timeout 120 "$build/kvr" "${args[@]}" "$name.pas" > compile.log 2>&1) ||
       [ ! -x "$work/$upper" ]; then
      printf '%-10s %-8s %15s\n' "$name" "$shown" "compile failed"
      tail -n 5 "$work/compile.log" | sed 's/^/    /'
      status=1
      continue
    fi
    if ! (cd "$work" && timeout 60 "./$upper" > actual.out 2>&1) ||
       ! cmp -s "$work/actual.out" "$here/programs/$name.out"; then
      printf '%-10s %-8s %15s\n' "$name" "$shown" "wrong output"
      diff "$here/programs/$name.out" "$work/actual.out" | head -n 5 | sed 's/^/    /'
      status=1
      continue
    fi
    count=$(cd "$work" && valgrind --tool=callgrind --callgrind-out-file=/dev/null "./$upper" 2>&1 > /dev/null |
            sed -n 's/.*Collected : *\([0-9]*\).*/\1/p')
    [ -z "$base" ] && base=$count
    ratio=$(awk -v a="$count" -v b="$base" 'BEGIN { printf "%.3f", b ? a / b : 0 }')
    best=
    for run in 1 2 3; do
      start=$(date +%s%N)
      (cd "$work" && "./$upper" > /dev/null 2>&1)
      ms=$(( ($(date +%s%N) - start) / 1000000 ))
      if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
    done
    printf '%-10s %-8s %15s %9s %9s\n' "$name" "$shown" "$count" "$ratio" "$best"
  done
done
exit $status
