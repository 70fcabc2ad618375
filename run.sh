#!/usr/bin/env bash
# Builds KVR when needed, compiles a Pascal program with -Bx and runs it.
# Usage: ./run.sh [compiler options] FILE.pas [program arguments...]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/install-deps.sh" || exit 1
build="$here/build"
if [ ! -x "$build/kvr" ] || [ -n "$(find "$here" -path "$build" -prune -o -newer "$build/kvr" \( -name '*.cpp' -o -name '*.h' -o -name '*.src' -o -name 'CMakeLists.txt' \) -print -quit)" ]; then
  { cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null &&
    cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" >/dev/null; } >&2 || { echo "run.sh: building KVR failed" >&2; exit 1; }
fi
opts=()
while [ $# -gt 0 ] && [ "${1#-}" != "$1" ]; do opts+=("$1"); shift; done
[ $# -gt 0 ] || { echo "usage: ./run.sh [options] FILE.pas [args...]" >&2; exit 2; }
src=$1; shift
[ -f "$src" ] || { echo "run.sh: $src not found" >&2; exit 2; }
echo "run.sh: the compiler is not complete yet; nothing to run" >&2
exit 1
