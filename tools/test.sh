#!/usr/bin/env bash
# Installs what is missing, builds both architectures and runs the tests
# under Wine; ends with CTest's summary.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
t0=$(date +%s)
bash tools/setup.sh
t1=$(date +%s)

echo "== building x86-64"
mkdir -p build
if ! bash tools/build.sh x64 > build/x64-build.log 2>&1; then
  grep -vE '^\[[0-9]+/[0-9]+\] ' build/x64-build.log | tail -80
  echo "x86-64 build failed"
  exit 1
fi
grep -E 'warning:' build/x64-build.log | sort -u | head -40 || true
t2=$(date +%s)

# The x86 build is a compile check; it runs beside the x86-64 tests.
( bash tools/build.sh x86 > build/x86-build.log 2>&1; echo $? > build/x86-build.rc ) &
x86pid=$!

tools/wine-init.sh null
export WINEPREFIX=$root/build/wine-null WINEARCH=win64 WINEDEBUG=-all
# One Wine server for the whole run, so each test program skips Wine's start-up.
wineserver -p 2>/dev/null || true  # already running is fine
# Start Wine's services with one process first: programs that start the
# prefix's services side by side can deadlock.
timeout 120 tools/wine-run cmd.exe /c exit >/dev/null 2>&1 || true
cleanup() {
  WINEPREFIX=$root/build/wine-null wineserver -k 2>/dev/null || true
  WINEPREFIX=$root/build/wine-x11 wineserver -k 2>/dev/null || true
  pkill -f "Xvfb ${ARD_DISPLAY:-:77} " 2>/dev/null || true
}
trap cleanup EXIT

echo "== running tests"
# A program that hangs in Wine itself is run once more; a failed assertion is not.
set +e
ctest --test-dir build/x64 --output-on-failure --no-tests=error -j "$(nproc)" --repeat after-timeout:2
rc=$?
set -e
t3=$(date +%s)

wait $x86pid || true
x86rc=$(cat build/x86-build.rc 2>/dev/null || echo 1)
t4=$(date +%s)
if [ "$x86rc" -ne 0 ]; then
  grep -vE '^\[[0-9]+/[0-9]+\] ' build/x86-build.log | tail -60
  echo "x86 compile check failed"
fi
echo "times: setup $((t1-t0))s, x86-64 build $((t2-t1))s, tests $((t3-t2))s, x86 build finished $((t4-t1))s after setup"
[ "$x86rc" -eq 0 ] || exit 1
exit $rc
