#!/usr/bin/env bash
# Configures (once) and builds one architecture: tools/build.sh x64|x86 [targets...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
arch=${1:-x64}; shift || true
case "$arch" in
  x64) toolchain=toolchain-x86_64.cmake ;;
  x86) toolchain=toolchain-i686.cmake ;;
  *) echo "build.sh: unknown architecture $arch" >&2; exit 2 ;;
esac
bdir=$root/build/$arch
# Cache hits across clones in other folders (CI clones afresh).
export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1
# ccache's settings for precompiled headers (cmake/ArdPch.cmake): it cannot
# see #defines and time macros behind a precompiled header, and the header is
# made during the build, newer than ccache would otherwise trust.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# Configured every time: a folder that gained a CMakeLists.txt joins the build.
cmake -S "$root" -B "$bdir" -G Ninja -Wno-dev \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$toolchain" >/dev/null
if [ $# -gt 0 ]; then
  cmake --build "$bdir" --target "$@"
else
  cmake --build "$bdir"
fi
