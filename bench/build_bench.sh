#!/usr/bin/env bash
# Build benchmark: the time a user waits for a whole build. Generates
# programs of several sizes with compile_bench (the same routines as the
# compile benchmark), and prints for each the time of kvr to .ASM, the time of
# `kvr -Bx` (compile, assemble, link) with every target, the peak memory of
# those runs, and the time of Free Pascal's full compile of the same source
# (`fpc -Mobjfpc -O1`), in one table. Every program built is run once and its
# output compared with the other targets' and Free Pascal's.
# Usage: bench/build_bench.sh [-b BUILD-DIR] [-r R] [-n LINES,...] [TARGET...]
#   -b DIR    the build directory with kvr, KVR.INI, system.pas, targets/ and
#             bench/compile_bench (default: build; a Release build gives the
#             real figures)
#   -r R      time each build R times and show the fastest (default 1)
#   -n LIST   program sizes in lines (default 1000,10000,30000,100000)
#   TARGET    the targets to build with (default: every LINUX32* target of the
#             build's KVR.INI)
# Peak memory is the largest resident set of the run (GNU time): after "KVR to
# .ASM", of kvr itself; after `kvr -Bx`, of kvr or the assembler or linker it
# starts, whichever is larger.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=$root/build repeat=1 sizes=1000,10000,30000,100000
while getopts "b:r:n:" o; do
  case $o in
    b) build=$OPTARG ;;
    r) repeat=$OPTARG ;;
    n) sizes=$OPTARG ;;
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

header="| lines | .ASM lines | KVR to .ASM | peak MB |"
rule="|---|---|---|---|"
for t in "${targets[@]}"; do
  header+=" kvr -Bx $t | peak MB |"
  rule+="---|---|"
done
[ $havefpc = 1 ] && { header+=" fpc -Mobjfpc -O1 |"; rule+="---|"; }
echo "$header"
echo "$rule"

status=0
IFS=, read -ra lines <<< "$sizes"
for n in "${lines[@]}"; do
  src="$tmp/src/b$n.pas"
  mkdir -p "$tmp/src"
  "$build/bench/compile_bench" -e "$n" > "$src" || { echo "build_bench.sh: compile_bench -e $n failed" >&2; exit 1; }
  name=B$n
  expected=
  # kvr alone, to .ASM, with the first target.
  work="$tmp/work"
  rm -rf "$work" && mkdir -p "$work" && cp "$src" "$work/"
  KVR="$tmp/home-${targets[0]}/" measure "$work" "$build/kvr" "b$n.pas"
  [ $ok = 1 ] || { echo "build_bench.sh: kvr b$n.pas failed:" >&2; tail -5 "$tmp/run.log" >&2; status=1; }
  asmlines=$(wc -l < "$work/$name.ASM" 2>/dev/null || echo 0)
  row=$(printf '| %s | %s | %.3f s | %s |' "$n" "$asmlines" "$best" "$peak")
  for t in "${targets[@]}"; do
    rm -rf "$work" && mkdir -p "$work" && cp "$src" "$work/"
    KVR="$tmp/home-$t/" measure "$work" "$build/kvr" -Bx "b$n.pas"
    if [ $ok = 1 ] && [ -x "$work/$name" ]; then
      row+=$(printf ' %.2f s | %s |' "$best" "$peak")
      out=$("$work/$name" 2>&1)
      if [ -z "$expected" ]; then
        expected=$out
      elif [ "$out" != "$expected" ]; then
        echo "build_bench.sh: $name built for $t prints other output than for ${targets[0]}" >&2
        status=1
      fi
    else
      row+=" failed | |"
      echo "build_bench.sh: kvr -Bx b$n.pas failed with target $t:" >&2
      tail -5 "$tmp/run.log" >&2
      status=1
    fi
  done
  if [ $havefpc = 1 ]; then
    fwork="$tmp/fpc"
    rm -rf "$fwork" && mkdir -p "$fwork" && cp "$src" "$fwork/"
    measure "$fwork" fpc -Mobjfpc -O1 "b$n.pas"
    if [ $ok = 1 ] && [ -x "$fwork/b$n" ]; then
      row+=$(printf ' %.2f s |' "$best")
      [ -z "$expected" ] || [ "$("$fwork/b$n" 2>&1)" = "$expected" ] ||
        { echo "build_bench.sh: b$n prints other output when built by fpc" >&2; status=1; }
    else
      row+=" failed |"
    fi
  fi
  echo "$row"
done
exit $status
