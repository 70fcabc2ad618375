#!/usr/bin/env bash
# The internal assembler's object files against NASM's for the same .ASM:
# program NAME and its units are built with both targets, and each pair of
# object files (and the two homes' SYSTEM.OBJ) must hold the same
# instructions (jumps may differ in size, and so the nop padding before
# routines), the same data, the same relocations of the data, the same
# relocations of the code (as a multiset: their places move with the jump
# sizes) and the same global symbols.
# Usage: object_compare.sh KVR HOME NASM-HOME PROGRAM-DIR NAME
set -uo pipefail
[ $# -eq 5 ] || { echo "usage: object_compare.sh KVR HOME NASM-HOME PROGRAM-DIR NAME" >&2; exit 2; }
kvr=$1 home=$2 nasmhome=$3 progdir=$4 name=$5
for v in kvr home nasmhome progdir; do
  case "${!v}" in /*) ;; *) printf -v "$v" '%s' "$PWD/${!v}" ;; esac
done
for tool in objdump readelf objcopy; do
  command -v $tool > /dev/null || { echo "object_compare.sh: $tool is missing" >&2; exit 77; }
done
. "$(dirname "$0")/tempdir.sh"
tmp=$(kvr_temp_dir KVR-OBJCMP) || exit 1
trap 'rm -rf "$tmp"' EXIT
unset COMSPEC
failed=0

for h in home nasmhome; do
  mkdir -p "$tmp/$h" && cp "$progdir"/*.pas "$tmp/$h/" || exit 1
  (cd "$tmp/$h" && KVR="${!h}/" timeout 120 "$kvr" -Bx "$name.pas" > compile.log 2>&1) || {
    echo "FAIL: kvr -Bx $name.pas with $h failed" >&2
    tail -n 5 "$tmp/$h/compile.log" >&2
    exit 1
  }
done

# The views of one object file that must agree.
instructions() {
  objdump -d -M intel --no-show-raw-insn "$1" | awk -F'\t' 'NF >= 2 { print $2 }' |
    sed -E -e 's/ +$//' -e 's/^(j[a-z]+|call|loop[a-z]*) +[0-9a-f]+ <.*/\1 LABEL/' | grep -vx nop
}
# The data, one byte a line; the four bytes of each address of the code
# (a relocation against .text, such as the line table's) read xx, since the
# code's addresses move with the jump sizes.
data() {
  local o k
  local -A moved=()
  for o in $(readelf -rW "$1" |
             awk '/^Relocation section/ { f = ($3 == "\047.rel.data\047") } f && /R_386_32/ && $5 == ".text" { print $1 }'); do
    o=$((16#$o))
    for k in 0 1 2 3; do moved[$((o + k))]=1; done
  done
  objcopy -O binary -j .data "$1" /dev/stdout | od -An -tx1 -v -w1 | {
    local i=0 b
    while read -r b; do
      [ -n "${moved[$i]:-}" ] && b=xx
      printf '%s\n' "$b"
      i=$((i + 1))
    done
  }
}
relocations() {  # SECTION OBJ: offset, type, symbol of each relocation
  readelf -rW "$2" | awk -v s="'.rel$1'" '/^Relocation section/ { f = ($3 == s) } f && /R_386/ { print $1, $3, $5 }'
}
text_relocations() { relocations .text "$1" | awk '{ print $2, $3 }' | sort; }
globals() { readelf -sW "$1" | awk '$5 == "GLOBAL" { print $7, $8 }' | sort; }

compare() {  # OBJ-INTERNAL OBJ-NASM
  local view
  for view in instructions data "relocations .data" text_relocations globals; do
    if ! diff <($view "$1" | sed 's/^/ /') <($view "$2" | sed 's/^/ /') > "$tmp/diff"; then
      echo "FAIL: $(basename "$1"): $view differ (< internal, > nasm):" >&2
      head -n 10 "$tmp/diff" >&2
      failed=1
    fi
  done
}

compare "$home/SYSTEM.OBJ" "$nasmhome/SYSTEM.OBJ"
count=0
for obj in "$tmp/home"/*.OBJ; do
  compare "$obj" "$tmp/nasmhome/$(basename "$obj")"
  count=$((count + 1))
done
[ $count -ge 2 ] || { echo "FAIL: only $count object files were written" >&2; failed=1; }
exit $failed
