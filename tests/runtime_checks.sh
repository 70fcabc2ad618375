#!/usr/bin/env bash
# The run-time errors of the range and overflow checks, one small program per
# case: each is compiled under {$R+,Q+} at the default level and at -Ox, run,
# and must end with "Runtime error N at CK.PAS line L" and exit code N before
# its last line. The statements are on line 5, the declarations on line 3;
# a code written N@3 fails in a routine of the declarations.
# Usage: tests/runtime_checks.sh KVR-BINARY HOME-DIR (a home of setup_home.sh)
set -uo pipefail
[ $# -eq 2 ] || { echo "usage: runtime_checks.sh KVR HOME" >&2; exit 2; }
kvr=$1 home=$2
case "$kvr" in /*) ;; *) kvr="$PWD/$kvr" ;; esac

# code | declarations | statements (the last one fails)
cases=$(cat <<'EOF'
201|var a: array[1..5] of Integer; i: Integer;|i := 0; a[i] := 1
201|var a: array[1..5] of Integer; i: Integer;|i := 6; a[i] := 1
201|var a: array[0..3, 'a'..'c'] of Byte; i: Integer; c: Char;|i := 3; c := 'd'; a[i, c] := 1
201|var a: array[-3..-1] of Byte; i: ShortInt;|i := 0; WriteLn(a[i])
201@3|procedure P(var a: array of Integer; i: Integer); begin a[i] := 0 end; var a: array[1..4] of Integer;|P(a, 3); P(a, 4)
201@3|procedure P(const a: array of Byte; i: Integer); begin WriteLn(a[i]) end; var a: array[1..4] of Byte;|P(a, -1)
201|var s: string[10]; i: Integer;|s := 'abc'; i := 11; s[i] := 'x'
201|var s: string; i: Integer;|i := 256; WriteLn(s[i])
201|type Sub = 1..10; var s: Sub; i: Integer;|i := 11; s := i
201|type Sub = -5..5; var s: Sub; i: Integer;|i := -6; s := i
201|type Big = 0..100000; var s: Big; i: Integer;|i := 100001; s := i
201@3|type Sub = 1..10; function F(i: Integer): Sub; begin F := i end;|WriteLn(F(0))
201|type Color = (Red, Green, Blue); Warm = Red..Green; var c: Color; w: Warm;|c := Blue; w := c
201|type Color = (Red, Green, Blue); var c: Color;|c := Blue; c := Succ(c)
201|type Color = (Red, Green, Blue); var c: Color;|c := Red; c := Pred(c)
201|var b: Byte;|b := 0; b := Pred(b)
201|var i: Integer;|i := 2147483647; i := Succ(i)
201|var i: Integer; c: Char;|i := 256; c := Chr(i)
201|var i: Integer; c: Char;|i := -1; WriteLn(Chr(i + 0))
201|var i: Integer; b: Byte;|i := 256; b := i
201|var i: Integer; b: Byte;|b := 255; b := b + 1
201|var i: Integer; s: ShortInt;|i := -129; s := i
201|var i: Integer; w: Word;|i := -1; w := i
201|procedure P(b: Byte); begin WriteLn(b) end; var i: Integer;|i := 255; P(i); P(i + 1)
215|var i, j: Integer;|i := 2147483647; j := 1; i := i + j
215|var i: Integer;|i := 2147483600; i := i + 48
215|var i, j: Integer;|i := -2147483647; j := 2; i := i - j
215|var i: Integer;|i := 65536; i := i * i
215|var i: Integer;|i := 1073741824; i := i * 2
215|var i: Integer;|i := 715827883; i := i * 3
215|var i: Integer;|i := -2147483647 - 1; i := -i
215|var i: Integer;|i := -2147483647 - 1; i := Abs(i)
215|var i: Integer;|i := 46341; i := Sqr(i)
215|var i, j: Integer;|i := -46341; j := 0; if Sqr(i) > j then j := 1
215|var i: Integer; r: Real;|i := -2147483647 - 1; r := 1.5; WriteLn(r + Abs(i) * 2)
215|var i: Integer;|i := 2147483647; Inc(i)
215|var i: Integer;|i := -2147483647; Dec(i, 2)
215|var b: Byte;|b := 255; Inc(b)
215|var b: Byte;|b := 250; Inc(b, 6)
215|var b: Byte;|b := 0; Dec(b)
215|var w: Word;|w := 65535; Inc(w)
215|var w: Word;|w := 1; Dec(w, 2)
215|var s: ShortInt;|s := 127; Inc(s)
215|var s: SmallInt;|s := -32768; Dec(s)
201|var b, c: Byte;|b := 200; c := 100; b := b + c
201|var b, c: Byte;|b := 5; c := 10; b := b - c
201|var a: LongWord; i: Integer;|a := 2147483647; i := a; a := a + 1; i := a
201|var a: LongWord; i: Integer;|i := 0; a := i; i := -1; a := i
201|var a: LongWord;|a := 4294967294; a := Succ(a); a := Succ(a)
215|var a: LongWord;|a := 2147483647; Inc(a); Inc(a, 2147483647); Inc(a)
215|var a: LongWord;|a := 2147483648; Dec(a); a := 1; Dec(a, 2)
201|var s: set of Byte; i: Integer;|i := 255; s := [i]; i := 256; s := [i]
201|var s: set of Byte; i: Integer;|i := 0; s := [i]; i := -1; s := [1, i]
201|var s: set of Byte; i, j: Integer;|i := 3; j := 255; s := [i..j]; j := 300; s := [i..j]
215|var b, c: Byte; i: Integer;|b := 200; c := 200; i := b * c
215|var w, v: Word;|w := 65535; v := 1; w := w + v
215|var w, v: Word; i: Integer;|w := 0; v := 1; i := w - v
215|var w, v: Word;|w := 256; v := 256; w := w * v
201|var s, t: ShortInt;|s := 100; t := 100; s := s + t
215|var s, t: ShortInt; x: SmallInt;|s := -100; t := 100; x := -32700; x := x + s - t
215|var x, y: SmallInt;|x := 200; y := 200; x := x * y
215|var b: Byte; w: Word;|b := 255; w := 65535; w := b + w
201|var a: array[1..5] of Integer; i: Integer;|for i := 1 to 6 do a[i] := i
201|var a: array[1..5] of Integer; i: Integer;|for i := 5 downto 0 do a[i] := i
201|var a: array[1..5] of Integer; i, k: Integer;|k := 0; for i := 1 to 5 do begin k := k + 1; a[i + k - 1] := 0 end
201|var a: array[1..5] of Integer; i: Integer;|for i := 1 to 5 do begin if i = 3 then i := 9; a[i] := 0 end
201|var a: array[1..5] of Integer; i: Integer; procedure P; begin i := 7 end;|for i := 1 to 5 do begin P; a[i] := 0 end
201|var a: array[1..5] of Integer; i: Integer; p: ^Integer;|p := @i; for i := 1 to 5 do begin p^ := 6; a[i] := 0 end
201|var a: array[0..9] of Integer; i: Integer;|for i := 0 to 9 do a[i * 2 - i mod 3] := 0
215|var b, c: Byte; i: Integer;|for i := 1 to 200 do b := i; c := b; i := b * c
201|type Sub = 1..10; var s: Sub;|s := 10; Inc(s)
201|type Sub = -5..5; var s: Sub;|s := -4; Dec(s, 2)
201|type Color = (Red, Green, Blue); var c: Color;|c := Red; Dec(c)
201|type Color = (Red, Green, Blue); var c: Color;|c := Green; Inc(c, 2)
201@3|type Sub = 1..10; procedure P(var s: Sub); begin Inc(s) end; var s: Sub;|s := 9; P(s); P(s)
EOF
)

. "$(dirname "$0")/tempdir.sh"
work=$(kvr_temp_dir KVR-RTC) || exit 1
trap 'rm -rf "$work"' EXIT
cp -a "$home" "$work/HOME" || exit 1
export KVR="$work/HOME/"
unset COMSPEC

runone() {
  n=$1 level=$2 line=$3
  code=${line%%|*}
  where=5
  case "$code" in *@*) where=${code#*@} code=${code%@*} ;; esac
  rest=${line#*|}
  decls=${rest%%|*}
  stmts=${rest#*|}
  dir="$WORK/c$n$level"
  mkdir -p "$dir" && cd "$dir" || return 1
  printf '{$R+,Q+}\nprogram C%d;\n%s\nbegin\n  %s;\n  WriteLn('"'"'not reached'"'"');\nend.\n' \
    "$n" "$decls" "$stmts" > "c$n.pas"
  args=(-Bx)
  [ "$level" = default ] || args+=("-$level")
  if ! timeout 120 "$KVRBIN" "${args[@]}" "c$n.pas" > compile.log 2>&1; then
    echo "FAIL case $n ($level): does not compile: $stmts"
    sed -e 's/[^ ]*  [0-9]*%//g' compile.log | tail -n 3
    return 1
  fi
  timeout 20 "./C$n" > out.txt 2> err.txt
  rc=$?
  if [ $rc -ne "$code" ] || grep -q 'not reached' out.txt ||
     ! grep -qx "Runtime error $code at C$n.PAS line $where" err.txt; then
    echo "FAIL case $n ($level): exit $rc, expected $code at line $where: $stmts"
    head -c 300 err.txt
    return 1
  fi
}
export -f runone
export WORK="$work" KVRBIN="$kvr"

failed=0
n=0
while IFS= read -r line; do
  n=$((n + 1))
  for level in default Ox; do printf '%s\0%s\0%s\0' "$n" "$level" "$line"; done
done <<< "$cases" > "$work/jobs"
xargs -0 -n 3 -P 4 bash -c 'runone "$0" "$1" "$2"' < "$work/jobs" > "$work/report" 2>&1 || failed=1
cat "$work/report"
echo "$n cases, $([ $failed = 0 ] && echo 'all pass' || echo 'some FAIL')"
[ $failed = 0 ]
