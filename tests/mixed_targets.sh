#!/usr/bin/env bash
# The object files and unit files of the targets go together: program NAME
# (with its units) is built with one target against the system unit that the
# other target compiled, and once with its units compiled by one target and
# loaded from their unit files by the other; each result must print NAME.out.
# Usage: mixed_targets.sh KVR HOME NASM-HOME PROGRAM-DIR NAME
#   HOME selects the default target (the internal assembler), NASM-HOME the
#   NASM target; both as made by setup_home.sh.
set -uo pipefail
[ $# -eq 5 ] || { echo "usage: mixed_targets.sh KVR HOME NASM-HOME PROGRAM-DIR NAME" >&2; exit 2; }
kvr=$1 home=$2 nasmhome=$3 progdir=$4 name=$5
for v in kvr home nasmhome progdir; do
  case "${!v}" in /*) ;; *) printf -v "$v" '%s' "$PWD/${!v}" ;; esac
done
. "$(dirname "$0")/tempdir.sh"
tmp=$(kvr_temp_dir KVR-MIXED) || exit 1
trap 'rm -rf "$tmp"' EXIT
unset COMSPEC
upper=$(echo "$name" | tr '[:lower:]' '[:upper:]')
failed=0

# The target a home's KVR.INI selects last.
selected() { awk -F= '/^[ \t]*TARGET[ \t]*=/ { t = $2 } END { gsub(/[ \t\r]/, "", t); print t }' "$1/KVR.INI"; }
internal=$(selected "$home") nasm=$(selected "$nasmhome")

# build CASE HOME TARGET...: a fresh copy of the programs, then one -Bx run
# per TARGET (selected by a KVR.INI in the working directory), then the run.
build() {
  local case=$1 h=$2
  shift 2
  rm -rf "$tmp/work" && mkdir -p "$tmp/work" && cp "$progdir"/*.pas "$tmp/work/" && cd "$tmp/work" || {
    failed=1
    return
  }
  # Older than any unit file made from them: a later run loads those.
  touch -d '2000-01-01 00:00:00' ./*.pas
  for target in "$@"; do
    { cat "$h/KVR.INI"; printf '\n[COMPILER]\nTARGET = %s\n' "$target"; } > KVR.INI
    if ! KVR="$h/" timeout 120 "$kvr" -Bx "$name.pas" > compile.log 2>&1; then
      echo "FAIL $case: kvr -Bx with $target failed:" >&2
      tail -n 5 compile.log >&2
      failed=1
      return
    fi
    # The target in effect: only NASM's batch file assembles.
    if grep -q kvr-asm C.BAT; then ran=$nasm; else ran=$internal; fi
    if [ "$ran" != "$target" ]; then
      echo "FAIL $case: the batch file is $ran's, not $target's" >&2
      failed=1
    fi
  done
  local input=/dev/null
  [ -f "$progdir/$name.in" ] && input="$progdir/$name.in"
  if ! timeout 20 "./$upper" < "$input" > out.txt 2>&1 || ! cmp -s out.txt "$progdir/$name.out"; then
    echo "FAIL $case: the program's output differs from $name.out" >&2
    diff out.txt "$progdir/$name.out" | head -n 10 >&2
    failed=1
  fi
}

build "NASM objects with the internal target's system unit" "$home" "$nasm"
build "internal objects with the NASM target's system unit" "$nasmhome" "$internal"
build "units compiled for NASM, program for the internal target" "$home" "$nasm" "$internal"
build "units compiled for the internal target, program for NASM" "$nasmhome" "$internal" "$nasm"
exit $failed
