#!/usr/bin/env bash
# Runs every program of tests/programs with the range and overflow checks on
# ({$R+,Q+} in front of the program) and prints the ones whose output or exit
# code changes; the programs of programs/WRAPAROUND rely on wrap-around and
# are left out.
# Usage: tests/try_checks.sh [-j JOBS] [BUILD-DIR]   (default: build)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
jobs=()
[ "${1:-}" = -j ] && { jobs=(-j "$2"); shift 2; }
build=${1:-build}
. "$here/program_names.sh"
names=()
while IFS= read -r n; do
  grep -qE "^$n([[:space:]]|\$)" "$here/programs/WRAPAROUND" || names+=("$n")
done < <(program_names "$here")
exec "$here/try_switches.sh" -v "${jobs[@]}" "$build" '{$R+,Q+}' -- "${names[@]}"
