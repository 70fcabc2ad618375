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
# newer than the last build (other build directories and test programs
# aside). The build compiles the system unit too; a lock keeps parallel runs
# from building at the same time.
stamp="$build/.run-stamp"
mkdir -p "$build" || exit 1
(
  flock 9
  if [ ! -x "$build/kvr" ] || [ ! -f "$build/SYSTEM.KVR" ] || [ ! -f "$stamp" ] ||
     [ -n "$(find "$here" \( -path "$here/build*" -o -path "$here/.git" -o -path "$here/tests" -o -path "$here/bench" \) -prune -o -newer "$stamp" ! -name '*_test.cpp' \( -name '*.cpp' -o -name '*.h' -o -name '*.src' -o -path "$here/rtl/*" -o -name 'KVR.INI' -o -name 'kvr-*' -o -name 'CMakeLists.txt' -o -name 'kvr.1' \) -print -quit)" ]; then
    touch "$stamp.new" &&
    { cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null &&
      cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target kvr targetdefs systemunit libunits manpage >/dev/null &&
      mv "$stamp.new" "$stamp"; } >&2 || { echo "run.sh: building KVR failed" >&2; exit 1; }
  fi
) 9>"$build/.run.lock" || exit 1
opts=()
while [ $# -gt 0 ] && [ "${1#-}" != "$1" ]; do opts+=("$1"); shift; done
[ $# -gt 0 ] || { echo "usage: ./run.sh [options] FILE.pas [args...]" >&2; exit 2; }
src=$1; shift
[ -f "$src" ] || { echo "run.sh: $src not found" >&2; exit 2; }

# The build directory is the compiler's installation directory (KVR.INI, the
# target definition, the system unit compiled by the build). The batch file is
# run line by line.
export KVR="$build/"
unset COMSPEC
caller=$(pwd)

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
