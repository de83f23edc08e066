#!/usr/bin/env bash
# Builds the programs and runs the system's main job under Wine.
# Until the wizard exists this builds everything and shows what the Notes
# library stand-in holds in the sample databases.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash tools/setup.sh
bash tools/build.sh x64 > build/x64-build.log 2>&1 || { tail -60 build/x64-build.log; exit 1; }
bin=build/x64/bin
if [ -f "$bin/Ardmoor.exe" ]; then
  tools/gui-run.sh "$bin/Ardmoor.exe" "$@"
elif [ -f "$bin/nsftool.exe" ]; then
  for db in "$bin"/*.nsf; do
    [ -e "$db" ] || continue
    echo "== $(basename "$db")"
    tools/wine-run "$bin/nsftool.exe" print "$db"
  done
else
  echo "built: $(cd "$bin" && ls *.exe *.dll 2>/dev/null | tr '\n' ' ')"
fi
