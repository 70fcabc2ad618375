#!/usr/bin/env bash
# Builds the Debian package (cpack -G DEB) and checks it: its files are those
# that cmake --install puts into a prefix, under /usr; its control data
# declares the tools the targets run (binutils; nasm, yasm suggested) and the libraries
# found by dpkg-shlibdeps, with the version kvr prints; and the compiler
# unpacked from it builds and runs a program from an empty directory.
# Usage: package_test.sh CMAKE CPACK BUILD-DIR
# Exits with 77 (skipped) when the Debian tools are not installed.
set -uo pipefail
[ $# -eq 3 ] || { echo "usage: package_test.sh CMAKE CPACK BUILD-DIR" >&2; exit 2; }
cmake=$1 cpack=$2 build=$3
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac
for tool in dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" > /dev/null || { echo "SKIP: $tool is not installed" >&2; exit 77; }
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kvr-package.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

(cd "$tmp" && "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/pkg") > "$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log" >&2; echo "FAIL: cpack -G DEB failed" >&2; exit 1; }
debs=("$tmp"/pkg/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: cpack made no single .deb: ${debs[*]}" >&2; exit 1; }
deb=${debs[0]}

# The files of the package: those of an installation into a prefix.
dpkg-deb -c "$deb" > "$tmp/contents" || { echo "FAIL: dpkg-deb -c failed" >&2; exit 1; }
awk '$1 !~ /^d/ { print $6 }' "$tmp/contents" | LC_ALL=C sort > "$tmp/package.list"
"$cmake" --install "$build" --prefix "$tmp/prefix" > /dev/null 2>&1 || { echo "FAIL: cmake --install failed" >&2; exit 1; }
(cd "$tmp/prefix" && find . ! -type d | sed 's|^\./|./usr/|' | LC_ALL=C sort) > "$tmp/install.list"
if ! cmp -s "$tmp/install.list" "$tmp/package.list"; then
  fail "the package's files differ from those of cmake --install (< install, > package):"
  diff "$tmp/install.list" "$tmp/package.list" | head -n 20 >&2
fi
for f in ./usr/bin/kvr ./usr/bin/tabgen ./usr/lib/kvr/KVR.INI ./usr/lib/kvr/system.pas ./usr/lib/kvr/SYSTEM.KVR \
         ./usr/lib/kvr/SYSTEM.OBJ ./usr/lib/kvr/targets/nasm.def ./usr/share/man/man1/kvr.1.gz; do
  grep -qx -- "$f" "$tmp/package.list" || fail "the package lacks $f"
done
for f in ./usr/bin/kvr ./usr/lib/kvr/targets/kvr-asm ./usr/lib/kvr/targets/kvr-link; do
  grep -q "^-rwxr-xr-x root/root .* $f\$" "$tmp/contents" || fail "$f is not an executable of root's"
done

# Control data.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kvr ] || fail "Package: $(field Package)"
# The package names of a relation field, one a line, versions and
# alternatives aside.
names() { field "$1" | sed -e 's/([^)]*)//g' -e 's/[,|]/\n/g' | tr -d ' ' | grep .; }
for d in binutils libc6 libstdc++6; do
  names Depends | grep -qxF "$d" || fail "Depends does not name $d: $(field Depends)"
done
for d in nasm yasm; do
  { names Depends; names Suggests; } | grep -qxF $d || fail "neither Depends nor Suggests names $d"
done
banner=$("$build/kvr" | head -n 1 | awk '{ print $2 }')
[ "$(field Version)" = "$banner" ] || fail "Version $(field Version), but kvr says it is $banner"

# The compiler unpacked from the package finds its files in /usr/lib/kvr
# beside its bin directory and builds a program.
dpkg-deb -x "$deb" "$tmp/root" || exit 1
mkdir "$tmp/work" || exit 1
printf "program Hello;\nbegin\n  WriteLn('packed')\nend.\n" > "$tmp/work/hello.pas"
(cd "$tmp/work" && env -u KVR PATH="$tmp/root/usr/bin:/usr/bin:/bin" kvr -Bx hello.pas) > "$tmp/kvr.log" 2>&1 ||
  { tail -n 5 "$tmp/kvr.log" >&2; fail "the packaged kvr -Bx hello.pas failed"; }
[ "$(cd "$tmp/work" && ./HELLO)" = packed ] || fail "the program of the packaged compiler did not run"
exit $status
