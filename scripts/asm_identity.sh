#!/usr/bin/env bash
# Byte-identity check of the compiler's output, for changes that must not
# change it (refactors): compiles every test program (tests/programs, with
# the units it uses), the golden sources (tests/golden, with their own
# switches), the examples and the system unit at every optimisation level
# (-O-, default, -O1, -O2, -O3, -Ox) for the NASM and the Yasm target, and
# keeps every .ASM, .ASI and .KVR written plus the compiler's messages and
# exit code. Two such records must be equal file for file.
#
# Usage:
#   asm_identity.sh [options] record DIR     record BUILD's output into DIR
#   asm_identity.sh [options] compare DIR    record BUILD's output into a
#                                            temporary folder, compare with DIR
#   asm_identity.sh diff DIR1 DIR2           compare two records
#   asm_identity.sh [options] rev REV DIR    build git revision REV in a
#                                            temporary folder, record into DIR
#   asm_identity.sh [options] check [REV]    build REV (default main), record
#                                            it and BUILD, compare them
# Options:
#   -b BUILD   the build folder whose kvr, KVR.INI, system.pas and targets/
#              are used (default: build of the repository)
#   -j N       parallel compilations (default 6)
#   -t LIST    targets, comma-separated: nasm,yasm (default both)
#   -l LIST    levels, comma-separated, "default" for none (default all)
# The sources always come from the working tree, also with rev and check, so
# that both compilers see the same programs. Exit code 0 when equal, 1 when a
# file differs or is missing on one side, 2 for a usage or setup error.
set -uo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=$repo/build
jobs=6
targets=nasm,yasm
levels=-O-,default,-O1,-O2,-O3,-Ox

usage() { sed -n '/^# Usage:/,/^# The sources/p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
die() { echo "asm_identity.sh: $*" >&2; exit 2; }

while getopts "b:j:t:l:h" o; do
  case $o in
    b) build=$OPTARG ;;
    j) jobs=$OPTARG ;;
    t) targets=$OPTARG ;;
    l) levels=$OPTARG ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || usage
case "$build" in /*) ;; *) build=$PWD/$build ;; esac

tmproot=$(mktemp -d "${TMPDIR:-/tmp}/kvr-asmid.XXXXXX") || exit 2
trap 'rm -rf "$tmproot"' EXIT
# A new folder below the temporary root, removed at the end.
tmpdir() { mkdir -p "$tmproot/$1" && printf '%s\n' "$tmproot/$1"; }

# The section name of the first target of KVR.INI whose ASMDEF names the
# given definition (NASM or YASM) and that runs an assembler program (not
# the built-in one, ASSEMBLER = *...).
target_section() {
  awk -v def="$2" '
    function done() { if (s != "" && hasdef && !internal) { print s; found = 1; exit } }
    /^[ \t]*\[/ {
      done(); s = ""; hasdef = 0; internal = 0
      if ($0 ~ /^[ \t]*\[TARGET[ \t]/) { s = $0; sub(/^[ \t]*\[TARGET[ \t]+/, "", s); sub(/\].*/, "", s) }
      next
    }
    s != "" && toupper($0) ~ "^[ \t]*ASMDEF[ \t]*=.*" def { hasdef = 1 }
    s != "" && $0 ~ /^[ \t]*ASSEMBLER[ \t]*=[ \t]*\*/ { internal = 1 }
    END { if (!found) done() }
  ' "$1"
}

# One compilation: job TARGET LEVEL SET NAME. Compiles NAME.pas of the
# staged set (or the system unit for set "system") in a folder of its own
# and moves what it wrote to OUT/TARGET/LEVEL/SET/NAME/.
job() {
  local target=$1 level=$2 set=$3 name=$4
  local lv=$level; [ "$lv" = default ] && lv=
  local w="$WORK/job/$target/$level/$set/$name" o="$OUT/$target/$level/$set/$name"
  local -a opts=()
  rm -rf "$w"; mkdir -p "$w" "$o" || return 1
  case $set in
    system)
      cp "$WORK/home-$target/system.pas" "$w/" ;;
    programs)
      ln -s "$WORK/src/programs/"*.pas "$w/"
      [ -f "$WORK/src/programs/$name.opts" ] && read -r -a opts < <(tr '\r\n' '  ' < "$WORK/src/programs/$name.opts") ;;
    golden)
      cp -a "$WORK/src/golden/." "$w/"
      # The switches of the first line "{ kvr ... }", without its level.
      local first; first=$(head -n 1 "$w/$name.pas" | tr -d '\r')
      first=${first#\{ kvr}; first=${first%\}}
      read -r -a opts <<< "$first"
      local -a kept=(); local x
      for x in "${opts[@]}"; do case $x in -O*) ;; *) kept+=("$x") ;; esac; done
      opts=("${kept[@]}") ;;
    *)
      cp -a "$WORK/src/$set/." "$w/" ;;
  esac
  (
    cd "$w" || exit 1
    export KVR="$WORK/home-$target/"
    unset COMSPEC
    if [ "$set" = system ]; then
      timeout 300 "$KVRBIN" -Cs $lv > compile.log 2>&1
    else
      timeout 300 "$KVRBIN" -B ${opts[@]+"${opts[@]}"} $lv "$name.pas" > compile.log 2>&1
    fi
    echo "exit code $?" > "$o/messages"
    # The messages without the banner (date, host CPU, target) and the
    # progress display.
    tr '\r' '\n' < compile.log | sed -E -e '/^KVR [0-9.]+ - /d' -e '/^CPU: /d' -e '/^Target: /d' -e 's/^.*  [0-9]+%$//' -e '/^$/d' >> "$o/messages"
    find . \( -iname '*.asm' -o -iname '*.asi' -o -iname '*.kvr' \) -type f -print0 |
      while IFS= read -r -d '' f; do
        mkdir -p "$o/$(dirname "$f")" && mv "$f" "$o/$f"
      done
  )
  rm -rf "$w"
}
export -f job

# record KVR-BUILD OUT: every compilation of the build folder's compiler.
record() {
  local b=$1 out=$2
  [ -x "$b/kvr" ] || die "$b/kvr not found (build first)"
  [ -f "$b/KVR.INI" ] || die "$b/KVR.INI not found"
  case "$out" in /*) ;; *) out=$PWD/$out ;; esac
  rm -rf "$out"; mkdir -p "$out" || die "cannot create $out"
  local work; work=$(mktemp -d "$tmproot/rec.XXXXXX") || exit 2
  # A copy of the compiler, so that the build folder may change meanwhile.
  mkdir -p "$work/build" && cp -r "$b/kvr" "$b/KVR.INI" "$b/system.pas" "$b/targets" "$work/build/" || die "cannot copy $b"
  b=$work/build
  export WORK=$work OUT=$out KVRBIN=$b/kvr

  # Sources staged once, older than anything the compiler writes.
  mkdir -p "$work/src/programs" "$work/src/golden" "$work/src/examples"
  cp "$repo"/tests/programs/*.pas "$repo"/tests/programs/*.opts "$work/src/programs/" 2>/dev/null
  cp -r "$repo"/tests/golden/. "$work/src/golden/"
  find "$work/src/golden" \( -iname '*.asm' -o -iname '*.asi' -o -iname 'system.pas' -o -iname '*.md' \) -delete
  cp "$repo"/examples/*.pas "$work/src/examples/" 2>/dev/null
  find "$work/src" -type f -exec touch -d '2000-01-01 00:00:00' {} +

  local t section list=$work/jobs
  : > "$list"
  for t in ${targets//,/ }; do
    case $t in nasm) section=$(target_section "$b/KVR.INI" NASM) ;;
               yasm) section=$(target_section "$b/KVR.INI" YASM) ;;
               *) die "unknown target $t" ;; esac
    [ -n "$section" ] || die "KVR.INI of $b has no $t target"
    "$repo/tests/setup_home.sh" "$b/kvr" "$b" "$work/home-$t" "$section" || die "no $t home"
    local lv n
    for lv in ${levels//,/ }; do
      echo "$t $lv system SYSTEM" >> "$list"
      for n in "$work"/src/programs/*.pas; do
        n=$(basename "$n" .pas)
        [ -f "$repo/tests/programs/$n.out" ] && echo "$t $lv programs $n" >> "$list"
      done
      for n in "$work"/src/golden/*.pas; do echo "$t $lv golden $(basename "$n" .pas)" >> "$list"; done
      for n in "$work"/src/examples/*.pas; do echo "$t $lv examples $(basename "$n" .pas)" >> "$list"; done
    done
  done
  xargs -P "$jobs" -L 1 bash -c 'job "$@"' _ < "$list"
  echo "recorded $(wc -l < "$list") compilations, $(find "$out" -type f | wc -l) files in $out" >&2
}

# diff A B: every file of either record must be in the other, byte for byte.
compare_dirs() {
  local a=$1 b=$2 n bad f shown=0
  [ -d "$a" ] || die "$a is not a record"
  [ -d "$b" ] || die "$b is not a record"
  n=$(cd "$a" && find . -type f | wc -l)
  local list; list=$(diff -rq "$a" "$b")
  bad=$(printf '%s' "$list" | grep -c '^')
  if [ "$bad" -ne 0 ]; then
    printf '%s\n' "$list"
    # The first lines of the first few differences.
    printf '%s\n' "$list" | sed -n 's/^Files \(.*\) and \(.*\) differ$/\1 \2/p' | head -n 5 |
      while read -r f g; do echo "--- $f"; diff -a "$f" "$g" | head -n 8 | sed 's/^/    /'; done
    echo "$bad differences ($n files in $a)" >&2
    return 1
  fi
  echo "identical: $n files" >&2
}

# build_rev REV: builds the compiler of git revision REV; prints its build folder.
build_rev() {
  local rev=$1 d
  d=$(mktemp -d "$tmproot/rev.XXXXXX") || exit 2
  git -C "$repo" rev-parse --verify -q "$rev^{commit}" > /dev/null || die "no revision $rev"
  git -C "$repo" archive "$rev" | tar -x -C "$d" || die "cannot extract $rev"
  cmake -S "$d" -B "$d/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo > "$d/cmake.log" 2>&1 &&
    cmake --build "$d/build" -j "$jobs" --target kvr > "$d/build.log" 2>&1 ||
    { tail -n 30 "$d"/*.log >&2; die "building $rev failed"; }
  # The definition files and the copy of system.pas, where the revision
  # makes them by targets of their own.
  local t
  for t in targetdefs systemunit libunits crtunit; do cmake --build "$d/build" -j "$jobs" --target "$t" >> "$d/build.log" 2>&1; done
  [ -f "$d/build/system.pas" ] || cp "$d/rtl/system.pas" "$d/build/system.pas" || die "no system.pas for $rev"
  printf '%s\n' "$d/build"
}

cmd=$1; shift
case $cmd in
  record)  [ $# -eq 1 ] || usage; record "$build" "$1" ;;
  compare) [ $# -eq 1 ] || usage; now=$(tmpdir now) || exit 2
           record "$build" "$now"; compare_dirs "$1" "$now" ;;
  diff)    [ $# -eq 2 ] || usage; compare_dirs "$1" "$2" ;;
  rev)     [ $# -eq 2 ] || usage; b=$(build_rev "$1") || exit 2; record "$b" "$2" ;;
  check)   [ $# -le 1 ] || usage; b=$(build_rev "${1:-main}") || exit 2
           old=$(tmpdir old) || exit 2; now=$(tmpdir now) || exit 2
           record "$b" "$old"; record "$build" "$now"; compare_dirs "$old" "$now" ;;
  *) usage ;;
esac
