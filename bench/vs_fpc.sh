#!/usr/bin/env bash
# The generated code against Free Pascal -O2: compiles the compute programs
# of bench/programs with KVR at -O-, the default level, -Ox and -Ox -OpP4
# (the Pentium 4, with Double loops in SSE2 code) and with fpc -O2 (same
# source), checks every output against NAME.out, and prints for each
# program the instructions executed (callgrind's Ir) and the wall time
# (median of three runs, the five builds interleaved), the ratios of -Ox
# (the default level, -Ox -OpP4) to fpc, and their geometric means.
# fpc builds for the machine it runs on (x86-64 here): compare the ratios.
# Usage: bench/vs_fpc.sh [-j JOBS] [-n] [BUILD-DIR] [PROGRAM...]
#   -j JOBS    callgrind runs side by side (default 4)
#   -n         wall times only, no callgrind
#   BUILD-DIR  the build directory with kvr, KVR.INI, system.pas and targets/
#              (default: build)
#   PROGRAM    names from bench/programs (default: all of them)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
jobs=4 count=1
while [ $# -gt 0 ]; do
  case "$1" in
    -j) jobs=$2; shift 2 ;;
    -j*) jobs=${1#-j}; shift ;;
    -n) count=0; shift ;;
    *) break ;;
  esac
done
build=${1:-$root/build}
[ $# -gt 0 ] && shift
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for src in "$here"/programs/*.pas; do names+=("$(basename "$src" .pas)"); done
fi
[ -x "$build/kvr" ] || { echo "vs_fpc.sh: $build/kvr not found; build first" >&2; exit 2; }
command -v fpc > /dev/null || { echo "vs_fpc.sh: fpc is not installed" >&2; exit 2; }
[ $count = 0 ] || command -v valgrind > /dev/null ||
  { echo "vs_fpc.sh: valgrind is not installed (or use -n)" >&2; exit 2; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kvr-vsfpc.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
"$root/tests/setup_home.sh" "$build/kvr" "$build" "$tmp/home" || exit 1
export KVR="$tmp/home/"
unset COMSPEC

configs=(O- default Ox OxP4 fpc)
status=0
ok=()  # NAME/CONFIG pairs that built and printed the expected output
for name in "${names[@]}"; do
  src="$here/programs/$name.pas"
  [ -f "$src" ] || { echo "vs_fpc.sh: $src not found" >&2; status=1; continue; }
  upper=$(printf '%s' "$name" | tr 'a-z' 'A-Z')
  for config in "${configs[@]}"; do
    work="$tmp/$name/$config"
    mkdir -p "$work" && cp "$src" "$work/"
    case "$config" in
      fpc) cmd=(fpc -Mobjfpc -O2 "$name.pas") exe=$name ;;
      default) cmd=("$build/kvr" -Bx "$name.pas") exe=$upper ;;
      OxP4) cmd=("$build/kvr" -Bx -Ox -OpP4 "$name.pas") exe=$upper ;;
      *) cmd=("$build/kvr" -Bx "-$config" "$name.pas") exe=$upper ;;
    esac
    if ! (cd "$work" && timeout 300 "${cmd[@]}" > compile.log 2>&1) || [ ! -x "$work/$exe" ]; then
      echo "$name at $config: compile failed" >&2
      tail -n 5 "$work/compile.log" | sed 's/^/    /' >&2
      status=1
      continue
    fi
    [ "$exe" = prog ] || mv "$work/$exe" "$work/prog"
    if ! (cd "$work" && timeout 120 ./prog > actual.out 2>&1) ||
       ! cmp -s "$work/actual.out" "$here/programs/$name.out"; then
      echo "$name at $config: wrong output" >&2
      diff "$here/programs/$name.out" "$work/actual.out" | head -n 5 | sed 's/^/    /' >&2
      status=1
      continue
    fi
    ok+=("$name/$config")
  done
done

# Instruction counts, several runs side by side (callgrind is slow, and the
# count does not depend on the load).
if [ $count = 1 ] && [ ${#ok[@]} -gt 0 ]; then
  printf '%s\n' "${ok[@]}" |
    xargs -P "$jobs" -I{} sh -c 'cd "$1/$2" && valgrind --tool=callgrind --callgrind-out-file=/dev/null ./prog 2>&1 > /dev/null |
      sed -n "s/.*Collected : *\([0-9]*\).*/\1/p" > ir' sh "$tmp" {}
fi

# Wall times: three rounds, each running every build once, so that a change
# in the machine's load spreads over all of them.
for round in 1 2 3; do
  for pair in "${ok[@]}"; do
    start=$(date +%s%N)
    (cd "$tmp/$pair" && ./prog > /dev/null 2>&1)
    echo $(( ($(date +%s%N) - start) / 1000000 )) >> "$tmp/$pair/ms"
  done
done

value() {  # value NAME CONFIG FILE: the measurement, or "-"
  local f="$tmp/$1/$2/$3"
  if [ ! -s "$f" ]; then echo -; return; fi
  if [ "$3" = ms ]; then sort -n "$f" | sed -n 2p; else cat "$f"; fi
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-" || b == "-" || b == 0) print "-"; else printf "%.2f", a / b }'; }

head_fmt='%-9s %13s %13s %13s %13s %13s %6s %6s %6s | %6s %6s %6s %6s %6s %6s %6s %6s\n'
printf "$head_fmt" program "Ir -O-" "Ir default" "Ir -Ox" "Ir -Ox P4" "Ir fpc" "Ox/f" "def/f" "P4/f" \
  "ms O-" "ms def" "ms Ox" "ms P4" "ms fpc" "Ox/f" "def/f" "P4/f"
ratios=()
for name in "${names[@]}"; do
  [ -f "$here/programs/$name.pas" ] || continue
  ir=() ms=()
  for config in "${configs[@]}"; do
    ir+=("$(value "$name" "$config" ir)")
    ms+=("$(value "$name" "$config" ms)")
  done
  r=("$(ratio "${ir[2]}" "${ir[4]}")" "$(ratio "${ir[1]}" "${ir[4]}")" "$(ratio "${ir[3]}" "${ir[4]}")"
     "$(ratio "${ms[2]}" "${ms[4]}")" "$(ratio "${ms[1]}" "${ms[4]}")" "$(ratio "${ms[3]}" "${ms[4]}")")
  ratios+=("${r[*]}")
  printf "$head_fmt" "$name" "${ir[@]}" "${r[0]}" "${r[1]}" "${r[2]}" "${ms[@]}" "${r[3]}" "${r[4]}" "${r[5]}"
done
# Geometric means of each ratio column over the programs that have it.
printf '%s\n' "${ratios[@]}" | awk -v fmt="$head_fmt" '
  { for (i = 1; i <= 6; i++) if ($i != "-" && $i > 0) { s[i] += log($i); n[i]++ } }
  END {
    for (i = 1; i <= 6; i++) g[i] = n[i] ? sprintf("%.2f", exp(s[i] / n[i])) : "-"
    printf fmt, "geomean", "", "", "", "", "", g[1], g[2], g[3], "", "", "", "", "", g[4], g[5], g[6]
  }'
exit $status
