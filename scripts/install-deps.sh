#!/usr/bin/env bash
# Installs the Debian packages KVR needs to build, test, package and link
# programs, when any of them is missing.
set -euo pipefail
need=()
command -v cmake >/dev/null || need+=(cmake)
command -v g++ >/dev/null || need+=(g++)
command -v make >/dev/null || need+=(make)
command -v nasm >/dev/null || need+=(nasm)
command -v yasm >/dev/null || need+=(yasm)
command -v ld >/dev/null || need+=(binutils)
[ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
[ -f /usr/include/Zydis/Zydis.h ] || need+=(libzydis-dev)
# The Debian package (cpack -G DEB) finds the libraries kvr needs with
# dpkg-shlibdeps, which looks at the programs with file.
command -v dpkg-shlibdeps >/dev/null || need+=(dpkg-dev)
command -v file >/dev/null || need+=(file)
command -v gzip >/dev/null || need+=(gzip)
if [ ${#need[@]} -gt 0 ]; then
  echo "Installing: ${need[*]}" >&2
  if [ "$(id -u)" = 0 ]; then sudo=""; else sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq >&2 || true
  $sudo apt-get install -y -qq "${need[@]}" >&2
fi
