#!/usr/bin/env bash
# Runs the GUI checks (the CTest entries started through tools/gui-run.sh)
# again and again while every core is kept busy, and prints per entry how
# many runs passed. Not part of the test command: it is how a change to a
# GUI check or to the back ends' shutdown is shown to hold on a busy machine.
#
#   tools/stress.sh [--runs N] [--loops-per-core K] [--compile] [-R REGEX]
#
#   --runs N            rounds (default 20); each round runs every chosen entry once
#   --loops-per-core K  busy shell loops per core beside the checks (default 4)
#   --compile           also rebuild the x86 compile check from scratch beside them
#   -R REGEX            only the GUI entries whose name matches REGEX
#
# Works on the build already in build/x64 (tools/build.sh x64 first).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
runs=20 per_core=4 compile=0 regex=
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --loops-per-core) per_core=$2; shift 2 ;;
    --compile) compile=1; shift ;;
    -R) regex=$2; shift 2 ;;
    *) echo "stress.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
[ -d build/x64 ] || { echo "stress.sh: no build/x64 (run tools/build.sh x64 first)" >&2; exit 2; }

# The GUI entries: those whose command starts tools/gui-run.sh.
mapfile -t entries < <(ctest --test-dir build/x64 --show-only=json-v1 2>/dev/null | python3 -c '
import json, re, sys
want = sys.argv[1]
for t in json.load(sys.stdin)["tests"]:
    cmd = t.get("command") or []
    if any(c.endswith("tools/gui-run.sh") for c in cmd) and (not want or re.search(want, t["name"])):
        print(t["name"])
' "$regex")
[ ${#entries[@]} -gt 0 ] || { echo "stress.sh: no GUI entry matches" >&2; exit 2; }

log=build/stress
mkdir -p "$log"
xvfb_pid= load_pids=() compile_pid=
cleanup() {
  for p in "${load_pids[@]}"; do kill "$p" 2>/dev/null || true; done
  [ -z "$compile_pid" ] || kill -- -"$compile_pid" 2>/dev/null || true
  WINEPREFIX=$root/build/wine-null wineserver -k 2>/dev/null || true
  WINEPREFIX=$root/build/wine-x11 wineserver -k 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
if [ -z "${ARD_DISPLAY:-}" ]; then
  rm -f "$log/xvfb-display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$log/xvfb-display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$log/xvfb-display" ] && break; sleep 0.1; done
  export ARD_DISPLAY=:$(head -1 "$log/xvfb-display")
fi
# The X11 prefix is made on the display the checks will use: a fresh one
# needs a display to start.
tools/wine-init.sh null
DISPLAY=$ARD_DISPLAY tools/wine-init.sh x11
export WINEPREFIX=$root/build/wine-null WINEARCH=win64 WINEDEBUG=-all
wineserver -p 2>/dev/null || true
timeout 120 tools/wine-run cmd.exe /c exit >/dev/null 2>&1 || true

loops=$(( per_core * $(nproc) ))
for _ in $(seq "$loops"); do
  bash -c 'while :; do :; done' &
  load_pids+=($!)
done
if [ "$compile" = 1 ]; then
  set -m
  ( rm -rf build/x86-stress
    while :; do
      cmake -S . -B build/x86-stress -G Ninja -Wno-dev -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-i686.cmake" >/dev/null
      CCACHE_DISABLE=1 cmake --build build/x86-stress >/dev/null 2>&1 || true
      rm -rf build/x86-stress
    done ) &
  compile_pid=$!
  set +m
fi
echo "stress: ${#entries[@]} GUI entries, $runs rounds, $loops busy loops on $(nproc) cores$([ "$compile" = 1 ] && echo ', a cold x86 compile beside')"
echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"

declare -A passed failed
for e in "${entries[@]}"; do passed[$e]=0 failed[$e]=0; done
# Exact names: an entry's name can be the start of another's.
alt=$(printf '%s\n' "${entries[@]}" | sed 's/[][\.*^$+?(){}|/]/\\&/g' | paste -sd'|')
for r in $(seq "$runs"); do
  ctest --test-dir build/x64 -R "^($alt)\$" --output-on-failure > "$log/round-$r.log" 2>&1 || true
  for e in "${entries[@]}"; do
    if grep -qE "Test +#[0-9]+: $e \.+ +Passed" "$log/round-$r.log"; then
      passed[$e]=$(( ${passed[$e]} + 1 ))
    else
      failed[$e]=$(( ${failed[$e]} + 1 ))
      echo "round $r: $e failed ($(grep -oE "Test +#[0-9]+: $e \.+.*" "$log/round-$r.log" | sed 's/.*\.\.\.* *//' | head -1)); see $log/round-$r.log"
    fi
  done
done
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
bad=0
for e in "${entries[@]}"; do
  printf '%-36s %3d of %d passed\n' "$e" "${passed[$e]}" "$runs"
  [ "${failed[$e]}" -eq 0 ] || bad=1
done
exit $bad
