#!/usr/bin/env bash
# Installs KVR into a temporary prefix (cmake --install), makes the prefix
# read-only and compiles, links and runs a program that uses a unit of its
# own and the installed library units (Crt, Dos, Strings), from an empty directory,
# with KVR unset and the installed kvr found along PATH. Nothing under the prefix may change: the tests run as root,
# whom the permissions do not stop, so every file's type, size, mode, time
# stamp and checksum is compared before and after. Nothing may be written
# outside the working directory either (HOME and TMPDIR stay empty).
# Also: the installed system unit is used as it is even when its source looks
# newer than its unit file, -Cs does not compile the installed one, KVR set
# to the installation works alike, and the manual page names every option of
# the usage text and every target of KVR.INI.
# Usage: install_test.sh CMAKE BUILD-DIR
set -uo pipefail
[ $# -eq 2 ] || { echo "usage: install_test.sh CMAKE BUILD-DIR" >&2; exit 2; }
cmake=$1 build=$2

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kvr-install.XXXXXX") || exit 1
trap 'chmod -R u+w "$tmp"; rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

"$cmake" --install "$build" --prefix "$prefix" > "$tmp/install.log" 2>&1 ||
  { cat "$tmp/install.log" >&2; echo "FAIL: cmake --install failed" >&2; exit 1; }
for f in bin/kvr bin/tabgen lib/kvr/KVR.INI lib/kvr/system.pas lib/kvr/SYSTEM.KVR lib/kvr/SYSTEM.OBJ \
         lib/kvr/crt.pas lib/kvr/CRT.KVR lib/kvr/CRT.OBJ lib/kvr/dos.pas lib/kvr/DOS.KVR lib/kvr/DOS.OBJ \
         lib/kvr/strings.pas lib/kvr/STRINGS.KVR lib/kvr/STRINGS.OBJ \
         lib/kvr/targets/nasm.def lib/kvr/targets/kvr-asm lib/kvr/targets/kvr-link lib/kvr/targets/kvr-bat \
         share/man/man1/kvr.1.gz; do
  [ -f "$prefix/$f" ] || fail "cmake --install left out $f"
done
[ $status -eq 0 ] || exit 1

# A source newer than its unit file would make a system unit elsewhere be
# compiled again; the installed one is loaded all the same.
touch "$prefix/lib/kvr"/*.pas
chmod -R a-w "$prefix"
snapshot() {
  (cd "$prefix" && find . -printf '%p %y %s %m %T@\n' | LC_ALL=C sort &&
   find . -type f -exec sha256sum {} + | LC_ALL=C sort)
}
snapshot > "$tmp/before"

mkdir "$tmp/work" "$tmp/work2" "$tmp/scratch" || exit 1
cat > "$tmp/work/greet.pas" <<'EOF'
unit Greet;
interface
procedure Hello(const who: string);
implementation
procedure Hello(const who: string);
begin
  WriteLn('Hello, ', who, '!')
end;
end.
EOF
cat > "$tmp/work/hello.pas" <<'EOF'
program HelloProgram;
uses Greet, Crt, Dos, Strings;
var
  Name: array[0..9] of Char;
begin
  Delay(1);
  if FSearch('hello.pas', '') = '' then Halt(1);
  Hello(StrPas(StrCopy(Name, 'world')))
end.
EOF
# Dated back: a unit file written within the two-second grain of its
# source's stamp would count as out of date.
touch -d '2000-01-01 00:00:00' "$tmp/work"/*.pas
cp -p "$tmp/work"/*.pas "$tmp/work2/"
mkdir "$tmp/work3" "$tmp/work3/src" && cp -p "$tmp/work"/*.pas "$tmp/work3/src/" || exit 1

# Runs the installed kvr in directory $1 with a bare environment: the
# prefix's bin first on PATH (the system's directories hold the assembler and
# ld), KVR unset unless given as $2 (the sanitizers' settings are kept); the
# other arguments go to kvr.
kvr_in() {
  local dir=$1 kvr=$2
  shift 2
  (cd "$dir" && env -i HOME="$tmp/scratch" TMPDIR="$tmp/scratch" PATH="$prefix/bin:/usr/bin:/bin" \
     ${kvr:+KVR="$kvr"} ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} \
     ${UBSAN_OPTIONS:+UBSAN_OPTIONS="$UBSAN_OPTIONS"} kvr "$@")
}
# The sources a run compiled, from its log.
compiled() { tr '\r' '\n' < "$1" | grep -a -o '[^ ]*  100%' | sed -e 's/  100%//' -e 's/^\.\\//' | tr '\n' ' '; }

# The program and its unit, compiled, linked and run; then again, loading the
# unit's unit file.
kvr_in "$tmp/work" "" -Bx hello.pas > "$tmp/first.log" 2>&1
rc=$?
[ $rc -eq 0 ] || { tail -n 5 "$tmp/first.log" >&2; fail "kvr -Bx hello.pas exited with $rc"; }
out=$(cd "$tmp/work" && ./HELLO 2>&1)
[ "$out" = "Hello, world!" ] || fail "HELLO printed '$out'"
[ "$(compiled "$tmp/first.log")" = "GREET.PAS HELLO.PAS " ] ||
  fail "the first run compiled: $(compiled "$tmp/first.log") (the installed system and library units must be loaded)"
kvr_in "$tmp/work" "" -Bx hello.pas > "$tmp/second.log" 2>&1 || fail "the second kvr -Bx hello.pas failed"
[ "$(compiled "$tmp/second.log")" = "HELLO.PAS " ] || fail "the second run compiled: $(compiled "$tmp/second.log")"
(cd "$tmp/work" && ./HELLO > /dev/null) || fail "HELLO of the second run failed"
want="C.BAT GREET.ASI GREET.ASM GREET.KVR GREET.OBJ HELLO HELLO.ASI HELLO.ASM HELLO.OBJ greet.pas hello.pas"
got=$(cd "$tmp/work" && LC_ALL=C ls | tr '\n' ' ')
[ "$got" = "$want " ] || fail "the working directory holds: $got (expected: $want)"

# KVR naming the installation: the same, the installed files untouched.
kvr_in "$tmp/work2" "$prefix/lib/kvr/" -Bx hello.pas > "$tmp/kvr.log" 2>&1 || fail "with KVR set, kvr -Bx failed"
[ "$(cd "$tmp/work2" && ./HELLO)" = "Hello, world!" ] || fail "with KVR set, HELLO did not greet"

# From the sources' parent directory (the unit is found beside the program)
# with -Ba, and the batch file run by hand with the installed kvr-bat, which
# finds its installation with KVR unset.
kvr_in "$tmp/work3" "" -Ba src/hello.pas > "$tmp/ba.log" 2>&1 || fail "kvr -Ba src/hello.pas: $(tr '\r' '\n' < "$tmp/ba.log" | tail -n 1)"
[ ! -e "$tmp/work3/src/HELLO" ] || fail "kvr -Ba linked the program"
(cd "$tmp/work3" && env -i PATH="/usr/bin:/bin" "$prefix/lib/kvr/targets/kvr-bat" C.BAT) > "$tmp/bat.log" 2>&1 ||
  fail "kvr-bat C.BAT failed: $(tail -n 3 "$tmp/bat.log")"
[ "$(cd "$tmp/work3/src" && ./HELLO)" = "Hello, world!" ] || fail "HELLO linked by kvr-bat did not greet"

# -Cs does not compile the installed system unit (it would write beside it).
mkdir "$tmp/empty" || exit 1
kvr_in "$tmp/empty" "" -Cs > "$tmp/cs.log" 2>&1
rc=$?
[ $rc -eq 1 ] || fail "kvr -Cs with only the installed system unit exited with $rc, expected 1"
grep -q "installed SYSTEM.PAS is not compiled again" "$tmp/cs.log" || fail "kvr -Cs: $(tr '\r' '\n' < "$tmp/cs.log" | tail -n 1)"
[ -z "$(ls -A "$tmp/empty")" ] || fail "kvr -Cs wrote $(ls -A "$tmp/empty")"

snapshot > "$tmp/after"

# A damaged or missing installed unit file stops the compiler with the unit
# file's message; it is not made again (in a copy of the installation).
for damage in cut missing; do
  rm -rf "$tmp/copy" "$tmp/empty"/* && cp -a "$prefix" "$tmp/copy" && chmod -R u+w "$tmp/copy" || exit 1
  unitfile=$tmp/copy/lib/kvr/SYSTEM.KVR
  case $damage in
    cut) head -c 100 "$prefix/lib/kvr/SYSTEM.KVR" > "$unitfile"; want="SYSTEM.KVR is damaged" ;;
    missing) rm "$unitfile"; want="Couldn't open" ;;
  esac
  (prefix=$tmp/copy; kvr_in "$tmp/work2" "" hello.pas) > "$tmp/damaged.log" 2>&1
  rc=$?
  [ $rc -eq 1 ] || fail "with the installed SYSTEM.KVR $damage, kvr exited with $rc, expected 1"
  grep -q "$want" "$tmp/damaged.log" || fail "with the installed SYSTEM.KVR $damage: $(tr '\r' '\n' < "$tmp/damaged.log" | tail -n 1)"
  case $damage in
    cut) [ "$(stat -c %s "$unitfile")" = 100 ] || fail "the damaged installed SYSTEM.KVR was rewritten" ;;
    missing) [ ! -e "$unitfile" ] || fail "the missing installed SYSTEM.KVR was made" ;;
  esac
  [ -z "$(ls "$tmp/copy/lib/kvr" | grep -i -E '^system\.(asm|asi)$')" ] || fail "the system unit was compiled into the installation"
done
if ! cmp -s "$tmp/before" "$tmp/after"; then
  fail "the installation changed:"
  diff "$tmp/before" "$tmp/after" | head -n 20 >&2
fi
[ -z "$(ls -A "$tmp/scratch")" ] || fail "written into HOME or TMPDIR: $(ls -A "$tmp/scratch")"

# The manual page documents every option of the usage text.
page=$(gzip -dc "$prefix/share/man/man1/kvr.1.gz" | sed 's/\\-/-/g')
for opt in $(kvr_in "$tmp/empty" "" | sed -n 's/^\(-[^ <]*\).*/\1/p'); do
  grep -q -e "^\.B[I]* $opt\( \|$\)" <<< "$page" || fail "the manual page does not describe $opt"
done
# ... and every target of the installed KVR.INI.
for target in $(sed -n 's/^[[:space:]]*\[[[:space:]]*TARGET[[:space:]]\{1,\}\([^] ]*\).*/\1/Ip' "$prefix/lib/kvr/KVR.INI"); do
  grep -q -e "^\.B $target\$" <<< "$page" || fail "the manual page does not describe the target $target (TARGETS)"
done
if command -v man > /dev/null; then
  man -l "$prefix/share/man/man1/kvr.1.gz" 2>&1 > /dev/null | grep . >&2 && fail "man reports problems in kvr.1"
fi
exit $status
