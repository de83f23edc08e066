#!/usr/bin/env bash
# Builds the programs and runs the system's main job under Wine.
# Until the wizard exists this builds everything and shows what the Notes
# library stand-in holds in the sample databases.
#
#   tools/run.sh [args...]   set-up, build, run (args go to the program)
#   tools/run.sh --check     only the steps that need no display, on the build
#                            already in this tree (tools/test.sh ends with it)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
check=0
if [ "${1:-}" = --check ]; then
  check=1
  shift
fi
bin=build/x64/bin
if [ "$check" -eq 0 ]; then
  bash tools/setup.sh
  mkdir -p build
  bash tools/build.sh x64 > build/x64-build.log 2>&1 || { tail -60 build/x64-build.log; exit 1; }
elif [ ! -d "$bin" ]; then
  echo "run: nothing built in $bin" >&2
  exit 1
fi

show_samples() {
  for db in "$bin"/*.nsf; do
    [ -e "$db" ] || continue
    echo "== $(basename "$db")"
    tools/wine-run "$bin/nsftool.exe" print "$db"
  done
}

if [ -f "$bin/Ardmoor.exe" ]; then
  if [ "$check" -eq 1 ]; then
    echo "run: $bin/Ardmoor.exe is built; its window needs a display and is not opened"
  else
    tools/gui-run.sh "$bin/Ardmoor.exe" "$@"
  fi
elif [ -f "$bin/nsftool.exe" ]; then
  show_samples
else
  echo "built: $(cd "$bin" && ls *.exe *.dll 2>/dev/null | tr '\n' ' ')"
fi
