#!/usr/bin/env bash
# Creates the project's Wine prefixes (64-bit) below build/:
#   build/wine-null  null display driver: windows without an X server (tests)
#   build/wine-x11   X11 driver, for GUI checks under Xvfb (pass "x11")
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:-null}
prefix=${ARD_WINEPREFIX:-$root/build/wine-$kind}
stamp=$prefix/.ardmoor-ready
[ -f "$stamp" ] && exit 0

export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko installers: nothing here needs them and they would ask.
export WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$prefix"
echo "wine-init: creating $kind prefix in $prefix"
if [ "$kind" = x11 ]; then
  : "${DISPLAY:?the x11 prefix needs a display (start Xvfb first)}"
else
  export DISPLAY=
fi
wineboot -i >/dev/null 2>&1 || true
if [ "$kind" = x11 ]; then
  # Xvfb runs no window manager: Wine draws captions and borders itself.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
fi
if [ "$kind" = null ]; then
  wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
fi
# No crash dialogs: a crashing test must fail, not wait for a click.
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
wineserver -w
touch "$stamp"
