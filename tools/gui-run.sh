#!/usr/bin/env bash
# Runs a Windows GUI program of the build in a real window under Xvfb
# (24-bit depth) and, with ARD_SCREENSHOT=<file.png>, takes a screenshot
# after ARD_SCREENSHOT_DELAY seconds (default 5) and ends the program.
set -euo pipefail
# A step of the harness that fails says so: otherwise the check fails with
# no output at all and looks like the program's fault.
trap 'echo "gui-run: \"$BASH_COMMAND\" failed with $?" >&2' ERR
root=$(cd "$(dirname "$0")/.." && pwd)
prog=$1; shift
display=${ARD_DISPLAY:-:77}
if ! xdpyinfo -display "$display" >/dev/null 2>&1; then
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
fi
export DISPLAY=$display
export ARD_WINEPREFIX=$root/build/wine-x11
"$root/tools/wine-init.sh" x11
if [ -n "${ARD_SCREENSHOT:-}" ]; then
  "$root/tools/wine-run" "$prog" "$@" &
  pid=$!
  sleep "${ARD_SCREENSHOT_DELAY:-5}"
  import -display "$display" -window root "$ARD_SCREENSHOT"
  kill "$pid" 2>/dev/null || true
  WINEPREFIX=$ARD_WINEPREFIX wineserver -k 2>/dev/null || true
else
  # Through a Windows parent that ends with the program's Windows exit code
  # (see tests/common/desktop): Wine's server kills a process that is slow
  # to unload its Unix libraries after its last thread ended, which a shell
  # would take for a failure of a program that had passed.
  runner=$(dirname "$prog")/ard_desktop_run.exe
  if [ -f "$runner" ]; then
    exec "$root/tools/wine-run" "$runner" --shared-desktop "$prog" "$@"
  fi
  exec "$root/tools/wine-run" "$prog" "$@"
fi
