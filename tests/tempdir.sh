# Sourced by the test scripts: kvr_temp_dir NAME makes a new directory
# ${TMPDIR:-/tmp}/NAME.PID.NUMBER and prints its path. NAME is given in upper
# case: the compiler forms file names in upper case, and a component that
# exists as the compiler spells it is found without reading the directory it
# is in (a crowded /tmp would be read for every file a test opens).
kvr_temp_dir() {
  local base=${TMPDIR:-/tmp} d i
  for ((i = 0; i < 100; ++i)); do
    d=$base/$1.$$.$RANDOM$RANDOM
    if mkdir -m 700 "$d" 2>/dev/null; then
      printf '%s\n' "$d"
      return 0
    fi
  done
  echo "cannot make a directory below $base" >&2
  return 1
}
