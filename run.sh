#!/usr/bin/env bash
# Builds KVR when needed, compiles a Pascal program with -Bx and runs it.
# Usage: ./run.sh [compiler options] FILE.pas [program arguments...]
#
# The program's standard input, arguments and exit code are its own; what it
# writes goes to standard output. The compiler's console output goes to
# standard error: in full when no program came out of the compilation, and
# only its hints otherwise. The compiler works in a temporary directory that
# holds links to the Pascal sources of FILE.pas's directory, so no output
# file is left next to the sources; the program runs in the caller's directory.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/install-deps.sh" || exit 1
build="$here/build"
# Rebuild when a source of the compiler, of a target or of the system unit is
# newer than the compiler (other build directories and test programs aside).
if [ ! -x "$build/kvr" ] || [ -n "$(find "$here" \( -path "$here/build*" -o -path "$here/.git" -o -path "$here/tests" -o -path "$here/bench" \) -prune -o -newer "$build/kvr" ! -name '*_test.cpp' \( -name '*.cpp' -o -name '*.h' -o -name '*.src' -o -path "$here/rtl/*.pas" -o -name 'KVR.INI' -o -name 'kvr-*' -o -name 'CMakeLists.txt' \) -print -quit)" ]; then
  { cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null &&
    cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target kvr targetdefs >/dev/null &&
    touch "$build/kvr"; } >&2 || { echo "run.sh: building KVR failed" >&2; exit 1; }
fi
opts=()
while [ $# -gt 0 ] && [ "${1#-}" != "$1" ]; do opts+=("$1"); shift; done
[ $# -gt 0 ] || { echo "usage: ./run.sh [options] FILE.pas [args...]" >&2; exit 2; }
src=$1; shift
[ -f "$src" ] || { echo "run.sh: $src not found" >&2; exit 2; }

# The build directory is the compiler's installation directory (KVR.INI, the
# target definition, the system unit). The batch file is run line by line.
export KVR="$build/"
unset COMSPEC
caller=$(pwd)

# The system unit is compiled once (again after a change of its source or of
# the compiler), under a lock, so that parallel runs do not write its files at
# the same time. Afterwards every run loads its unit file.
(
  flock 9
  sys="$build/system.pas"
  if [ -f "$sys" ] && { [ ! -f "$build/SYSTEM.KVR" ] || [ ! -f "$build/SYSTEM.OBJ" ] ||
                        [ "$sys" -nt "$build/SYSTEM.KVR" ] || [ "$sys" -nt "$build/SYSTEM.OBJ" ] ||
                        [ "$build/kvr" -nt "$build/SYSTEM.KVR" ]; }; then
    # Time stamps have a two-second grain and equal ones mean "rebuild": date
    # the source back, so that the unit file written now is clearly newer.
    touch -d "@$(( $(date +%s) - 10 ))" "$sys"
    (cd "$build" && ./kvr -Cs -Bx > "$build/system.log" 2>&1) || true
  fi
) 9>"$build/.system.lock"

work=$(mktemp -d "${TMPDIR:-/tmp}/kvr-run.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
srcdir=$(cd "$(dirname "$src")" && pwd)
for f in "$srcdir"/*; do
  case "${f##*/}" in
    *.[pP][aA][sS] | *.[iI][nN][cC]) [ -f "$f" ] && ln -s "$f" "$work/" ;;
  esac
done
name=${src##*/}
stem=$name
case "$name" in *.*) stem=${name%.*} ;; esac
program="$work/$(printf '%s' "$stem" | tr 'a-z' 'A-Z')"

(cd "$work" && "$build/kvr" -Bx "${opts[@]}" "$name") > "$work/kvr.log" 2>&1
status=$?
if [ $status -ne 0 ] || [ ! -x "$program" ]; then
  cat "$work/kvr.log" >&2
  if [ -f "$build/system.log" ] && ! grep -q "  100%" "$build/system.log"; then
    echo "run.sh: compiling the system unit failed:" >&2
    cat "$build/system.log" >&2
  fi
  if grep -q "not available" "$work/kvr.log"; then
    echo "run.sh: the compiler is not complete yet; nothing to run" >&2
  else
    echo "run.sh: compiling $src produced no program" >&2
  fi
  exit 1
fi
grep -a "Hint:" "$work/kvr.log" >&2
cd "$caller" || exit 1
"$program" "$@"
