#!/usr/bin/env bash
# Compiles one test program with KVR, runs it and compares the result.
# Usage: run_program.sh KVR-BINARY HOME-DIR PROGRAM-DIR NAME [compiler options...]
#   HOME-DIR     a KVR home prepared by setup_home.sh (copied, never changed)
#   PROGRAM-DIR  the folder of NAME.pas, NAME.out and the optional NAME.in and
#                NAME.exit (expected exit code, default 0); its .pas files
#                (the program and its units) and NAME.in are copied
# The program's standard output must equal NAME.out byte for byte and its exit
# code NAME.exit; NAME.stderr, when present, holds its expected standard error.
# NAME.opts, when present, holds switches (separated by blanks) given in
# front of the others, for a program that tests a switch.
# Set KEEP_TEMP=1 to keep the temporary directory.
set -uo pipefail
[ $# -ge 4 ] || { echo "usage: run_program.sh KVR HOME PROGRAM-DIR NAME [options...]" >&2; exit 2; }
kvr=$1 home=$2 progdir=$3 name=$4
shift 4
opts=("$@")
case "$kvr" in /*) ;; *) kvr="$PWD/$kvr" ;; esac

[ -x "$kvr" ] || { echo "FAIL $name: compiler $kvr not found" >&2; exit 1; }
[ -d "$home" ] || { echo "FAIL $name: KVR home $home not found (setup_home.sh)" >&2; exit 1; }
[ -f "$progdir/$name.pas" ] || { echo "FAIL $name: $progdir/$name.pas not found" >&2; exit 1; }
[ -f "$progdir/$name.out" ] || { echo "FAIL $name: $progdir/$name.out not found" >&2; exit 1; }
if [ -f "$progdir/$name.opts" ]; then
  read -r -a extra < <(tr '\r\n' '  ' < "$progdir/$name.opts")
  opts=("${extra[@]}" "${opts[@]}")
fi

here=${0%/*}
[ "$here" != "$0" ] || here=.
. "$here/tempdir.sh"
tmp=$(kvr_temp_dir KVR-E2E) || exit 1
cleanup() { if [ "${KEEP_TEMP:-0}" = 1 ]; then echo "kept $tmp" >&2; else rm -rf "$tmp"; fi; }
trap cleanup EXIT
# Keep the time stamps, so that the system unit is loaded, not compiled again.
cp -a "$home" "$tmp/HOME" || exit 1
# The program, the units of the folder (the sources with a line that begins
# with "unit"; the program may use any of them) and the program's input; the
# expected results are read where they are. (One cp for all: a process per
# file would cost most of the test's time; so would the folder's other
# programs.)
mkdir "$tmp/WORK" || exit 1
shopt -s nullglob
files=("$progdir/$name.pas")
mapfile -t -O 1 files < <(grep -l -i -m 1 -E '^[[:space:]]*unit[[:space:]]' "$progdir"/*.pas "$progdir"/*.PAS)
shopt -u nullglob
[ -f "$progdir/$name.in" ] && files+=("$progdir/$name.in")
cp "${files[@]}" "$tmp/WORK/" || exit 1
progdir=$(cd "$progdir" && pwd)
cd "$tmp/WORK" || exit 1

# The end of the compiler's output, without the progress display.
compile_log() {
  sed -e 's/[^ ]*  [0-9]*%//g' -e '/^[[:space:]]*$/d' compile.log | tail -n 12 | cut -c1-300
}

# The sources are older than anything the compiler writes, so that unit
# files written by one compilation are up to date for the next.
touch -d '2000-01-01 00:00:00' ./*.pas ./*.PAS 2>/dev/null

# Compile, assemble and link (-Bx runs the batch file the compiler writes).
export KVR="$tmp/HOME/"
unset COMSPEC
compile() {
  timeout 120 "$kvr" -Bx "${opts[@]}" "$name.pas" > compile.log 2>&1
  rc=$?
  if [ $rc -ne 0 ]; then
    echo "FAIL $name: kvr exited with $rc$1" >&2
    compile_log >&2
    exit 1
  fi
}
upper=${name^^}
want=0
[ -f "$progdir/$name.exit" ] && want=$(tr -d ' \r\n' < "$progdir/$name.exit")
input=/dev/null
[ -f "$name.in" ] && input="$name.in"

# Runs the executable of the last compilation and compares its output and
# exit code; $1 names the compilation in the messages.
status=0
check_run() {
  local exe= candidate rc
  for candidate in "$upper" "$upper.EXE" "$name" "$name.exe"; do
    if [ -f "$candidate" ] && [ -x "$candidate" ]; then exe=$candidate; break; fi
  done
  if [ -z "$exe" ]; then
    echo "FAIL $name: no executable $upper after kvr -Bx$1" >&2
    compile_log >&2
    exit 1
  fi
  timeout 20 "./$exe" < "$input" > actual.out 2> actual.err
  rc=$?
  if [ $rc -eq 124 ]; then
    echo "FAIL $name: timed out after 20 s$1" >&2
    status=1
  elif [ "$rc" != "$want" ]; then
    echo "FAIL $name: exit code $rc, expected $want$1" >&2
    head -c 2000 actual.err >&2
    status=1
  fi
  if ! cmp -s actual.out "$progdir/$name.out"; then
    echo "FAIL $name: output differs from $name.out$1 (first differences):" >&2
    diff -a "$progdir/$name.out" actual.out | head -n 20 >&2
    status=1
  fi
  if [ -f "$progdir/$name.stderr" ] && ! cmp -s actual.err "$progdir/$name.stderr"; then
    echo "FAIL $name: standard error differs from $name.stderr$1:" >&2
    diff -a "$progdir/$name.stderr" actual.err | head -n 20 >&2
    status=1
  fi
  rm -f "$exe"
}

compile ""
# NAME.reuse: the program built three times must behave the same each time:
# as compiled first (every unit from source), with -B (every unit compiled
# again), and a last time with every unit loaded from its unit file; only the
# program itself may be compiled from source then. NAME.ship names units
# (one a line) whose sources are removed before that last build: they are
# shipped as unit file and object file only.
if [ -f "$progdir/$name.reuse" ]; then
  check_run " (first compilation)"
  opts=(-B "${opts[@]}")
  compile " (with -B)"
  check_run " (with -B)"
  opts=("${opts[@]:1}")
  if [ -f "$progdir/$name.ship" ]; then
    while read -r unit; do
      [ -n "$unit" ] || continue
      for f in ./*; do
        case "$(printf '%s' "${f#./}" | tr 'a-z' 'A-Z')" in "$(printf '%s' "$unit" | tr 'a-z' 'A-Z').PAS") rm -f "$f" ;; esac
      done
    done < <(tr -d '\r' < "$progdir/$name.ship")
  fi
  compile " (second compilation)"
  recompiled=$(tr '\r' '\n' < compile.log | sed -e 's/  [0-9]*%/\n/g' | grep -a -i -o '[^ /]*\.PAS' | sort -u | grep -a -v -i -x "$name.pas")
  if [ -n "$recompiled" ]; then
    echo "FAIL $name: the second compilation compiled again: $recompiled" >&2
    exit 1
  fi
fi
check_run ""
exit $status
