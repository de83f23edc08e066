#!/usr/bin/env bash
# Creates the project's Wine prefixes (64-bit) below build/:
#   build/wine-null  null display driver: windows without an X server (tests)
#   build/wine-x11   X11 driver, for GUI checks under Xvfb (pass "x11")
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:-null}
prefix=${ARD_WINEPREFIX:-$root/build/wine-$kind}
stamp=$prefix/.ardmoor-ready

export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko installers: nothing here needs them and they would ask.
export WINEDLLOVERRIDES="mscoree,mshtml="

# The start-up program finds the Notes client through HKLM's "Path" value;
# here the client is our stand-in in the build's bin folder. Existing prefixes
# get the value too; the saved registry shows whether it is there already.
bin=$root/build/x64/bin
register_notes() {
  # Drive Z: is the root of the Unix file system in every prefix.
  local winpath line
  winpath=Z:$(printf '%s' "$bin" | tr / '\\')
  line="\"Path\"=\"$(printf '%s' "$winpath" | sed 's/\\/\\\\/g')\""
  grep -qsF "$line" "$prefix/system.reg" && return 0
  wine reg add 'HKLM\SOFTWARE\Lotus\Notes' /v Path /t REG_SZ /d "$winpath" /f >/dev/null 2>&1
}

# Debian's Wine 8 never loads the fonts package's folder (/usr/share/wine/fonts),
# so without this a prefix has no Marlett: every caption button, size grip,
# scroll arrow and check mark drawn with it shows a letter ("0", "1", "r", "o")
# of a substitute face. Fonts in the prefix's own Fonts folder are loaded.
# Only the symbol faces: the text faces stay what the tests were measured with.
install_symbol_fonts() {
  local dir=$prefix/drive_c/windows/Fonts font src
  mkdir -p "$dir"
  for font in marlett.ttf; do
    [ -f "$dir/$font" ] && continue
    src=
    for d in /usr/share/wine/fonts /usr/lib/wine/fonts /usr/share/fonts/truetype/wine; do
      [ -f "$d/$font" ] && { src=$d/$font; break; }
    done
    if [ -z "$src" ]; then
      echo "wine-init: $font not found (package fonts-wine); glyphs will show as letters" >&2
      continue
    fi
    cp "$src" "$dir/$font"
  done
}

if [ -f "$stamp" ]; then
  [ "$kind" = x11 ] || export DISPLAY=
  install_symbol_fonts
  register_notes
  exit 0
fi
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
install_symbol_fonts
# No crash dialogs: a crashing test must fail, not wait for a click.
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
register_notes
wineserver -w
touch "$stamp"
