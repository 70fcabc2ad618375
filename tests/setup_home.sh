#!/usr/bin/env bash
# Assembles a KVR home directory for the end-to-end tests from the build
# directory (which is the built compiler's installation directory: KVR.INI,
# system.pas, the library units' sources (crt.pas, dos.pas, ...) and targets/
# with the assembler definitions and helper scripts) and compiles the system
# unit and the library units into it once.
# Usage: setup_home.sh KVR-BINARY BUILD-DIR HOME-DIR [TARGET-NAME]
#   TARGET-NAME when given, the home's KVR.INI selects this target
set -uo pipefail
[ $# -ge 3 ] || { echo "usage: setup_home.sh KVR BUILD-DIR HOME-DIR [TARGET]" >&2; exit 2; }
kvr=$1 build=$2 home=$3 target=${4:-}
for v in kvr build home; do
  case "${!v}" in /*) ;; *) printf -v "$v" '%s' "$PWD/${!v}" ;; esac
done

[ -f "$build/KVR.INI" ] || { echo "setup_home.sh: $build/KVR.INI does not exist" >&2; exit 1; }
[ -f "$build/system.pas" ] || { echo "setup_home.sh: $build/system.pas does not exist" >&2; exit 1; }

rm -rf "$home"
mkdir -p "$home/targets" || exit 1
cp "$build/KVR.INI" "$home/KVR.INI"
if [ -n "$target" ]; then
  # A later TARGET entry of a [COMPILER] section overrides the earlier ones.
  printf '\n[COMPILER]\nTARGET = %s\n' "$target" >> "$home/KVR.INI"
fi
cp "$build/system.pas" "$home/system.pas"
# The source must be older than the unit file made from it, or every test
# would compile the system unit again.
touch -d '2000-01-01 00:00:00' "$home/system.pas"
# Every other source beside system.pas is a library unit.
units=()
for f in "$build"/*.pas; do
  [ -f "$f" ] || continue
  u=$(basename "$f")
  [ "$u" = system.pas ] && continue
  cp "$f" "$home/$u"
  touch -d '2000-01-01 00:00:00' "$home/$u"
  units+=("$u")
done
# Definitions and helper scripts; the definitions' text sources stay behind.
for f in "$build"/targets/*; do
  case "$f" in *.src) ;; *) [ -f "$f" ] && cp -p "$f" "$home/targets/" ;; esac
done
export KVR="$home/"
unset COMSPEC

cd "$home" || exit 1
if ! timeout 300 "$kvr" -Cs -Bx > compile-system.log 2>&1; then
  echo "setup_home.sh: compiling the system unit failed:" >&2
  tail -n 20 compile-system.log >&2
  exit 1
fi
if ! ls "$home" | grep -qi '^system\.kvr$'; then
  echo "setup_home.sh: no SYSTEM.KVR after kvr -Cs -Bx:" >&2
  tail -n 20 compile-system.log >&2
  exit 1
fi
# Programs link the system unit's object file, which -Bx assembled.
if ! ls "$home" | grep -qi -E '^system\.(obj|o)$'; then
  echo "setup_home.sh: no SYSTEM.OBJ after kvr -Cs -Bx:" >&2
  tail -n 20 compile-system.log >&2
  exit 1
fi
for u in "${units[@]}"; do
  if ! timeout 300 "$kvr" -Bx "$u" > "compile-${u%.pas}.log" 2>&1; then
    echo "setup_home.sh: compiling the library unit $u failed:" >&2
    tail -n 20 "compile-${u%.pas}.log" >&2
    exit 1
  fi
done
exit 0
