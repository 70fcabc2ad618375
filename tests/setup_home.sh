#!/usr/bin/env bash
# Assembles a KVR home directory for the end-to-end tests and compiles the
# system unit into it once.
# Usage: setup_home.sh KVR-BINARY SOURCE-DIR DEF-DIR HOME-DIR [TARGET-NAME]
#   SOURCE-DIR  the repository (its targets/KVR.INI and rtl/system.pas are used)
#   DEF-DIR     where the assembler definitions (*.def) were built
#   TARGET-NAME when given, the home's KVR.INI selects this target
set -uo pipefail
[ $# -ge 4 ] || { echo "usage: setup_home.sh KVR SOURCE-DIR DEF-DIR HOME-DIR [TARGET]" >&2; exit 2; }
kvr=$1 src=$2 defs=$3 home=$4 target=${5:-}
for v in kvr src defs home; do
  case "${!v}" in /*) ;; *) printf -v "$v" '%s' "$PWD/${!v}" ;; esac
done

ini="$src/targets/KVR.INI"
[ -f "$ini" ] || { echo "setup_home.sh: $ini does not exist" >&2; exit 1; }
[ -f "$src/rtl/system.pas" ] || { echo "setup_home.sh: rtl/system.pas missing" >&2; exit 1; }

rm -rf "$home"
mkdir -p "$home" || exit 1
cp "$ini" "$home/KVR.INI"
if [ -n "$target" ]; then
  # A later TARGET entry of a [COMPILER] section overrides the earlier ones.
  printf '\n[COMPILER]\nTARGET = %s\n' "$target" >> "$home/KVR.INI"
fi
cp "$defs"/*.def "$home"/ 2>/dev/null || { echo "setup_home.sh: no assembler definitions in $defs" >&2; exit 1; }
cp "$src/rtl/system.pas" "$home/system.pas"
# Target files the repository keeps beside KVR.INI (linker scripts, helpers).
for f in "$src"/targets/*; do
  case "$f" in *.src|*/KVR.INI) ;; *) [ -f "$f" ] && cp "$f" "$home"/ ;; esac
done

cd "$home" || exit 1
if ! KVR="$home" timeout 300 "$kvr" -Cs -Bx > compile-system.log 2>&1; then
  echo "setup_home.sh: compiling the system unit failed:" >&2
  tail -n 20 compile-system.log >&2
  exit 1
fi
if ! ls "$home" | grep -qi '^system\.kvr$'; then
  echo "setup_home.sh: no SYSTEM.KVR after kvr -Cs:" >&2
  tail -n 20 compile-system.log >&2
  exit 1
fi
# Programs link the system unit's object file; assemble it when -Cs left none.
if ! ls "$home" | grep -qi -E '^system\.(obj|o)$'; then
  asmfile=$(ls "$home" | grep -i '^system\.asm$' | head -n 1)
  [ -n "$asmfile" ] || { echo "setup_home.sh: no SYSTEM.ASM after kvr -Cs" >&2; exit 1; }
  # The ASSEMBLER line of the selected (or the last) target section.
  line=$(awk -v want="$(printf '%s' "$target" | tr a-z A-Z)" '
    BEGIN { IGNORECASE = 1 }
    /^[ \t]*\[/ { sec = toupper($0); gsub(/[][ \t]/, "", sec); cur = sec; next }
    /^[ \t]*ASSEMBLER[ \t]*=/ {
      v = $0; sub(/^[^=]*=[ \t]*/, "", v); gsub(/^'\''|'\''[ \t]*$/, "", v)
      asm[cur] = v; last = v
    }
    /^[ \t]*TARGET[ \t]*=/ { v = toupper($0); sub(/^[^=]*=[ \t]*/, "", v); gsub(/['\'' \t]/, "", v); chosen = v }
    END { if (want == "") want = chosen; k = "TARGET" want; print (k in asm) ? asm[k] : last }' "$home/KVR.INI")
  [ -n "$line" ] || { echo "setup_home.sh: KVR.INI has no ASSEMBLER line" >&2; exit 1; }
  cmd=${line/\$NAME/$home/$asmfile}
  echo "assembling: $cmd" >> compile-system.log
  if ! (cd "$home" && bash -c "$cmd") >> compile-system.log 2>&1; then
    echo "setup_home.sh: assembling the system unit failed ($cmd):" >&2
    tail -n 20 compile-system.log >&2
    exit 1
  fi
fi
exit 0
