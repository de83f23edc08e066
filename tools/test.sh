#!/usr/bin/env bash
# Installs what is missing, builds both architectures and runs the tests
# under Wine; ends with CTest's summary.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
t0=$(date +%s)
# A loaded machine swells the CPU seconds and the times below: the load
# average at the start and at the end tells a loaded run from a quiet one.
load_start=$(cut -d' ' -f1-3 /proc/loadavg)
bash tools/setup.sh
t1=$(date +%s)

# CPU seconds (user+sys) of each build and of the tests: the machine is
# shared and wall time says little; CI may have two cores and an empty
# compiler cache. A build's cache hits and misses come from ccache's log of
# that build alone.
build_cpu() {
  local arch=$1
  rm -f "build/$arch-ccache.log"
  CCACHE_STATSLOG=$root/build/$arch-ccache.log \
    /usr/bin/time -f '%U %S' -o "build/$arch-build.cpu" bash tools/build.sh "$arch"
}

echo "== building x86-64"
mkdir -p build
if ! build_cpu x64 > build/x64-build.log 2>&1; then
  grep -vE '^\[[0-9]+/[0-9]+\] ' build/x64-build.log | tail -80
  echo "x86-64 build failed"
  exit 1
fi
# Our warnings only: code inlined from a system header that came through a
# precompiled header is no longer exempt from GCC's middle-end warnings.
grep -E 'warning:' build/x64-build.log | grep -v '^/usr/' | sort -u | head -40 || true
t2=$(date +%s)

# The x86 build is a compile check; it runs beside the x86-64 tests.
( build_cpu x86 > build/x86-build.log 2>&1; echo $? > build/x86-build.rc ) &
x86pid=$!

tools/wine-init.sh null
export WINEPREFIX=$root/build/wine-null WINEARCH=win64 WINEDEBUG=-all
# One Wine server for the whole run, so each test program skips Wine's start-up.
wineserver -p 2>/dev/null || true  # already running is fine
# Start Wine's services with one process first: programs that start the
# prefix's services side by side can deadlock.
timeout 120 tools/wine-run cmd.exe /c exit >/dev/null 2>&1 || true
# The GUI checks draw on an X display of this run's own (Xvfb picks a free
# number), so runs in other trees neither share nor end it.
xvfb_pid=
if [ -z "${ARD_DISPLAY:-}" ]; then
  rm -f build/xvfb-display
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>build/xvfb-display >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s build/xvfb-display ] && break; sleep 0.1; done
  if [ -s build/xvfb-display ]; then
    export ARD_DISPLAY=:$(head -1 build/xvfb-display)
  else
    echo "Xvfb did not start; the GUI checks start their own display"
  fi
fi
# CPU seconds of this run's Wine servers and X server so far.
daemon_cpu() {
  local ticks=0 p env
  for p in /proc/[0-9]*; do
    case "$(cat "$p/comm" 2>/dev/null)" in
      # Only this run's prefixes (build/wine-null, build/wine-x11): long
      # mutation runs beside it keep theirs in build/fuzz-long/.
      # (a server may end between the listing and the read: quietly skipped)
      wineserver*) env=$( { tr '\0' '\n' < "$p/environ"; } 2>/dev/null) || continue
                  grep -q "^WINEPREFIX=$root/build/wine-[^/]*$" <<< "$env" || continue ;;
      Xvfb) [ "${p#/proc/}" = "$xvfb_pid" ] || continue ;;
      *) continue ;;
    esac
    # Fields 14 and 15 of stat: user and system time in clock ticks.
    ticks=$(( ticks + $(awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "$p/stat" 2>/dev/null || echo 0) ))
  done
  awk -v t="$ticks" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.2f 0\n", t / hz }'
}
cleanup() {
  WINEPREFIX=$root/build/wine-null wineserver -k 2>/dev/null || true
  WINEPREFIX=$root/build/wine-x11 wineserver -k 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT

echo "== running tests"
# A program that hangs in Wine itself is run once more; a failed assertion is not.
set +e
/usr/bin/time -f '%U %S' -o build/tests.cpu \
  ctest --test-dir build/x64 --output-on-failure --no-tests=error -j "$(nproc)" --repeat after-timeout:2 \
  2>&1 | tee build/ctest.log
rc=${PIPESTATUS[0]}
set -e
# The Wine servers and the X server are no children of ctest: their CPU time
# is read while they still run.
echo "$(daemon_cpu)" >> build/tests.cpu
# A rerun hides a hang from CTest's summary: name every program that passed
# only after a time-out.
rerun=$(awk '/^ *([0-9]+\/[0-9]+ )?Test +#[0-9]+: / {
               name = $0; sub(/^ *([0-9]+\/[0-9]+ )?Test +#[0-9]+: /, "", name); sub(/ .*/, "", name)
               if ($0 ~ /\*\*\*Timeout/) timedOut[name] = 1
               else if ($0 ~ / Passed /) passed[name] = 1
             }
             END { for (n in timedOut) if (n in passed) { printf "%s%s", sep, n; sep = " " } }' build/ctest.log)
t3=$(date +%s)

wait $x86pid || true
x86rc=$(cat build/x86-build.rc 2>/dev/null || echo 1)
t4=$(date +%s)
if [ "$x86rc" -ne 0 ]; then
  grep -vE '^\[[0-9]+/[0-9]+\] ' build/x86-build.log | tail -60
  echo "x86 compile check failed"
fi

# The run command's steps that need no display, on this build.
echo "== run command (tools/run.sh --check)"
runrc=0
bash tools/run.sh --check > build/run-check.log 2>&1 || runrc=$?
if [ "$runrc" -ne 0 ]; then
  tail -40 build/run-check.log
  echo "run command failed (exit $runrc); whole output in build/run-check.log"
else
  echo "run command: ok ($(wc -l < build/run-check.log) lines in build/run-check.log)"
fi
t5=$(date +%s)

echo "load average (1, 5, 15 min) on $(nproc) cores: $load_start at the start, $(cut -d' ' -f1-3 /proc/loadavg) at the end"
echo "times: setup $((t1-t0))s, x86-64 build $((t2-t1))s, tests $((t3-t2))s, x86 build finished $((t4-t1))s after setup, run check $((t5-t4))s"
bash tools/ci-budget.sh "$((t1-t0))" "$((t3-t2))" "$((t5-t4))" || true
[ -z "$rerun" ] || echo "passed after a timeout: $rerun"
[ "$x86rc" -eq 0 ] || exit 1
[ "$runrc" -eq 0 ] || exit 1
exit $rc
