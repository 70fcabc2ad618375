#!/usr/bin/env bash
# Compiles a set of programs at several optimisation levels and keeps every
# .ASM file, so that a change meant to keep the output byte-identical can be
# checked: run it before and after and compare the two folders (diff -r).
# Usage: bench/asm_snapshot.sh BUILD-DIR OUT-DIR [PROGRAM.pas...]
#   default programs: tests/programs/*.pas and a 3,000-line compile_bench program
set -uo pipefail
[ $# -ge 2 ] || { echo "usage: asm_snapshot.sh BUILD-DIR OUT-DIR [PROGRAM.pas...]" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=$(cd "$1" && pwd) out=$2
shift 2
mkdir -p "$out" && out=$(cd "$out" && pwd)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/kvr-snap.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT

"$root/tests/setup_home.sh" "$build/kvr" "$build" "$tmp/home" || exit 1
# The system unit's source must be older than its unit file, or every run
# compiles it again.
for f in "$tmp"/home/*.pas "$tmp"/home/*.PAS; do [ -f "$f" ] && touch -d '-1 hour' "$f"; done
mkdir -p "$tmp/src"
if [ $# -gt 0 ]; then
  cp "$@" "$tmp/src/"
else
  cp "$root"/tests/programs/*.pas "$tmp/src/"
  "$build/bench/compile_bench" -e 3000 > "$tmp/src/benchgen.pas"
fi
export KVR="$tmp/home/"
unset COMSPEC
status=0
for level in -O- -O1 -O2 -O3 -Ox; do
  for src in "$tmp"/src/*.pas; do
    name=$(basename "$src" .pas)
    head -c 4000 "$src" | grep -qiE '^[[:space:]]*unit[[:space:]]' && continue
    work="$tmp/work"
    rm -rf "$work" && mkdir -p "$work" && cp "$tmp"/src/*.pas "$work/"
    (cd "$work" && timeout 60 "$build/kvr" "$level" "$name.pas" > compile.log 2>&1)
    rc=$?
    upper=$(printf '%s' "$name" | tr 'a-z' 'A-Z')
    if [ -f "$work/$upper.ASM" ]; then
      cp "$work/$upper.ASM" "$out/$name$level.asm"
    else
      echo "no .ASM: $name $level (exit $rc)" >> "$out/failures.txt"
    fi
    echo "$rc" > "$out/$name$level.rc"
  done
done
exit $status
