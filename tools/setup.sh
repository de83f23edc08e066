#!/usr/bin/env bash
# Installs everything the build, the tests and the programs need on a fresh
# Debian 12 machine (run as root). Idempotent: when all is in place it only
# checks and returns.
set -euo pipefail

DEPS=/opt/ardmoor-deps
PACKAGES=(
  cmake ninja-build ccache dpkg-dev gawk file python3 time
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
  gcc-mingw-w64-x86-64-posix gcc-mingw-w64-i686-posix
  binutils-mingw-w64-x86-64 binutils-mingw-w64-i686 mingw-w64-tools
  libz-mingw-w64-dev googletest
  wine wine64 fonts-wine fonts-liberation
  xvfb xauth x11-apps x11-utils xdotool imagemagick
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  as_root apt-get update -qq
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# libpng is built with the cross compilers from Debian's own source package.
have_src_entries() {
  grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null
}

add_src_entries() {
  local out=/etc/apt/sources.list.d/ardmoor-deb-src.sources
  : > "$out.tmp"
  # deb822 stanzas of the Debian archive, turned into source entries.
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    awk 'BEGIN{RS=""; ORS="\n\n"}
         /Types:[^\n]*deb/ && (/debian-archive-keyring/ || /URIs:[^\n]*\/debian/) {
           sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" >> "$out.tmp"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > /etc/apt/sources.list.d/ardmoor-deb-src.list || true
    [ -s /etc/apt/sources.list.d/ardmoor-deb-src.list ] || rm -f /etc/apt/sources.list.d/ardmoor-deb-src.list
  fi
  if [ -s "$out.tmp" ]; then mv "$out.tmp" "$out"; else rm -f "$out.tmp"; fi
}

build_libpng() {
  local triple=$1 src
  src=$(ls -d "$DEPS"/src/libpng1.6-*/ 2>/dev/null | head -1 || true)
  if [ -z "$src" ]; then
    have_src_entries || { as_root add_src_entries; as_root apt-get update -qq; }
    mkdir -p "$DEPS/src"
    # A version listed by one mirror may be missing from another: try each.
    local ok=0 v
    for v in $(apt-cache showsrc libpng1.6 | sed -n 's/^Version: //p' | sort -rV); do
      if (cd "$DEPS/src" && apt-get source -qq "libpng1.6=$v" >/dev/null 2>&1); then ok=1; break; fi
    done
    [ $ok = 1 ] || { echo "setup: no libpng1.6 source package could be fetched" >&2; exit 1; }
    src=$(ls -d "$DEPS"/src/libpng1.6-*/ | head -1)
  fi
  local here
  here=$(cd "$(dirname "$0")/.." && pwd)
  local bdir="$DEPS/build/libpng-$triple"
  rm -rf "$bdir"
  cmake -S "$src" -B "$bdir" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$here/cmake/toolchain-${triple%%-*}.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$DEPS/$triple" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DSKIP_INSTALL_EXECUTABLES=ON -DSKIP_INSTALL_PROGRAMS=ON \
    -DZLIB_INCLUDE_DIR="/usr/$triple/include" -DZLIB_LIBRARY="/usr/$triple/lib/libz.a" \
    >/dev/null
  cmake --build "$bdir" >/dev/null
  cmake --install "$bdir" >/dev/null
  rm -rf "$bdir"
}

for triple in x86_64-w64-mingw32 i686-w64-mingw32; do
  if [ ! -f "$DEPS/$triple/lib/libpng16.a" ] && [ ! -f "$DEPS/$triple/lib/libpng.a" ]; then
    echo "setup: building libpng for $triple"
    mkdir -p "$DEPS"
    build_libpng "$triple"
  fi
done
