#!/usr/bin/env bash
# Build benchmark: the time a user waits for a whole build. Generates
# programs of several sizes with compile_bench (the same routines as the
# compile benchmark, or with -m one main block), and prints for each the time
# of kvr to .ASM, the time of `kvr -Bx` (compile, assemble, link) at each
# level with the first target and at the default level with the others, the
# peak memory of those runs, and the time of Free Pascal's full compile of
# the same source (`fpc -Mobjfpc -O2`) with the ratios of kvr's times to it,
# in one table. Every program built is run once and its output compared with
# the other builds' and Free Pascal's.
# Usage: bench/build_bench.sh [-b BUILD-DIR] [-r R] [-n LINES,...] [-l LEVELS] [-m] [TARGET...]
#   -b DIR    the build directory with kvr, KVR.INI, system.pas, targets/ and
#             bench/compile_bench (default: build; a Release build gives the
#             real figures)
#   -r R      time each build R times and show the fastest (default 1)
#   -n LIST   program sizes in lines (default 1000,10000,30000,100000)
#   -l LIST   the levels of `kvr -Bx` with the first target, "default" for
#             none (default -O-,default,-Ox)
#   -m        programs of one main block (compile_bench -m)
#   TARGET    the targets to build with (default: every LINUX32* target of the
#             build's KVR.INI)
# Peak memory is the largest resident set of the run (GNU time): after "KVR to
# .ASM", of kvr itself; after `kvr -Bx`, of kvr or the assembler or linker it
# starts, whichever is larger, over every level. When fpc -O2 refuses a
# program (a routine too complex for its register allocator), fpc -O1 stands
# in, marked "(-O1)"; "failed" when it refuses that too (fpc takes a main
# block of some 20,000 lines at most).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=$root/build repeat=1 sizes=1000,10000,30000,100000 levels=-O-,default,-Ox layout=
while getopts "b:r:n:l:m" o; do
  case $o in
    b) build=$OPTARG ;;
    r) repeat=$OPTARG ;;
    n) sizes=$OPTARG ;;
    l) levels=$OPTARG ;;
    m) layout=-m ;;
    *) sed -n '2,/^set /p' "$0" | sed '$d' >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac
[ -x "$build/kvr" ] && [ -x "$build/bench/compile_bench" ] ||
  { echo "build_bench.sh: $build/kvr or $build/bench/compile_bench not found; build first" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "build_bench.sh: /usr/bin/time (GNU time) is not installed" >&2; exit 2; }
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(tr -d '\r' < "$build/KVR.INI" |
    sed -nE 's/^[[:space:]]*\[[[:space:]]*TARGET[[:space:]]+(LINUX32[^][:space:]]*)[[:space:]]*\].*/\1/Ip')
fi
[ ${#targets[@]} -gt 0 ] || { echo "build_bench.sh: no LINUX32* target in $build/KVR.INI" >&2; exit 2; }
IFS=, read -ra levellist <<< "$levels"
havefpc=0
command -v fpc > /dev/null && havefpc=1

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kvr-build.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
unset COMSPEC
# One home per target: its KVR.INI selects the target, and its system unit is
# compiled and assembled for it once, before any timing.
for t in "${targets[@]}"; do
  "$root/tests/setup_home.sh" "$build/kvr" "$build" "$tmp/home-$t" "$t" > "$tmp/setup-$t.log" 2>&1 ||
    { echo "build_bench.sh: cannot set up target $t:" >&2; cat "$tmp/setup-$t.log" >&2; exit 1; }
done

# Runs the command line "$@" in directory $dir R times; sets best (seconds,
# fastest run), peak (MB, largest resident set of the fastest run) and ok.
measure() {
  local dir=$1
  shift
  best= peak= ok=1
  local i t0 t1 s kb
  for ((i = 0; i < repeat; ++i)); do
    t0=$(date +%s.%N)
    (cd "$dir" && /usr/bin/time -f %M -o "$tmp/rss" "$@" > "$tmp/run.log" 2>&1) || ok=0
    t1=$(date +%s.%N)
    s=$(echo "$t1 - $t0" | bc)
    kb=$(tail -1 "$tmp/rss")
    if [ -z "$best" ] || [ "$(echo "$s < $best" | bc)" = 1 ]; then best=$s peak=$((kb / 1024)); fi
  done
}

levelname() { [ "$1" = default ] && echo "" || echo " $1"; }

header="| lines | .ASM lines | KVR to .ASM | peak MB |"
rule="|---|---|---|---|"
for l in "${levellist[@]}"; do
  header+=" kvr -Bx$(levelname "$l") ${targets[0]} |"
  rule+="---|"
done
header+=" peak MB |"
rule+="---|"
for t in "${targets[@]:1}"; do
  header+=" kvr -Bx $t | peak MB |"
  rule+="---|---|"
done
if [ $havefpc = 1 ]; then
  header+=" fpc -Mobjfpc -O2 |"
  rule+="---|"
  for l in "${levellist[@]}"; do
    header+=" kvr$(levelname "$l") / fpc |"
    rule+="---|"
  done
fi
echo "$header"
echo "$rule"

status=0
# Builds b$n.pas with target $1 and the options after it in a fresh folder;
# appends the time and sets bx (seconds) and bxpeak; checks the output.
build_with() {
  local t=$1 out
  shift
  rm -rf "$work" && mkdir -p "$work" && cp "$src" "$work/"
  KVR="$tmp/home-$t/" measure "$work" "$build/kvr" -Bx "$@" "b$n.pas"
  bx= bxpeak=$peak
  if [ $ok = 1 ] && [ -x "$work/$name" ]; then
    bx=$best
    out=$("$work/$name" 2>&1)
    if [ -z "$expected" ]; then
      expected=$out
    elif [ "$out" != "$expected" ]; then
      echo "build_bench.sh: $name built with $t $* prints other output than the first build" >&2
      status=1
    fi
  else
    echo "build_bench.sh: kvr -Bx $* b$n.pas failed with target $t:" >&2
    tail -5 "$tmp/run.log" >&2
    status=1
  fi
}
cell() { [ -n "$1" ] && printf ' %.2f s |' "$1" || printf ' failed |'; }

IFS=, read -ra lines <<< "$sizes"
for n in "${lines[@]}"; do
  src="$tmp/src/b$n.pas"
  mkdir -p "$tmp/src"
  "$build/bench/compile_bench" $layout -e "$n" > "$src" || { echo "build_bench.sh: compile_bench -e $n failed" >&2; exit 1; }
  name=B$n
  expected=
  # kvr alone, to .ASM, with the first target.
  work="$tmp/work"
  rm -rf "$work" && mkdir -p "$work" && cp "$src" "$work/"
  KVR="$tmp/home-${targets[0]}/" measure "$work" "$build/kvr" "b$n.pas"
  [ $ok = 1 ] || { echo "build_bench.sh: kvr b$n.pas failed:" >&2; tail -5 "$tmp/run.log" >&2; status=1; }
  asmlines=$(wc -l < "$work/$name.ASM" 2>/dev/null || echo 0)
  row=$(printf '| %s | %s | %.3f s | %s |' "$n" "$asmlines" "$best" "$peak")
  times=() maxpeak=0
  for l in "${levellist[@]}"; do
    opt=()
    [ "$l" = default ] || opt=("$l")
    build_with "${targets[0]}" "${opt[@]}"
    row+=$(cell "$bx")
    times+=("$bx")
    [ "${bxpeak:-0}" -gt $maxpeak ] && maxpeak=$bxpeak
  done
  row+=" $maxpeak |"
  for t in "${targets[@]:1}"; do
    build_with "$t"
    row+=$(cell "$bx")" $bxpeak |"
  done
  if [ $havefpc = 1 ]; then
    fwork="$tmp/fpc"
    fpctime= mark=
    for o in -O2 -O1; do
      rm -rf "$fwork" && mkdir -p "$fwork" && cp "$src" "$fwork/"
      measure "$fwork" fpc -Mobjfpc $o "b$n.pas"
      if [ $ok = 1 ] && [ -x "$fwork/b$n" ]; then
        fpctime=$best
        [ $o = -O2 ] || mark=" (-O1)"
        break
      fi
    done
    if [ -n "$fpctime" ]; then
      row+=$(printf ' %.2f s%s |' "$fpctime" "$mark")
      [ -z "$expected" ] || [ "$("$fwork/b$n" 2>&1)" = "$expected" ] ||
        { echo "build_bench.sh: b$n prints other output when built by fpc" >&2; status=1; }
      for s in "${times[@]}"; do
        [ -n "$s" ] && row+=$(printf ' %.2f |' "$(echo "$s / $fpctime" | bc -l)") || row+=" - |"
      done
    else
      row+=" failed |"
      for s in "${times[@]}"; do row+=" - |"; done
    fi
  fi
  echo "$row"
done
exit $status
