# Sourced by the by-hand test scripts: prints the names of the programs of
# tests/programs, one a line (units are left out: they are compiled through
# the programs that use them).
program_names() {
  local f
  for f in "$1"/programs/*.pas; do
    head -c 4000 "$f" | grep -qiE '^[[:space:]]*unit[[:space:]]' && continue
    basename "$f" .pas
  done
}
