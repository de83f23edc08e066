#!/usr/bin/env bash
# Prints the CPU seconds of tools/test.sh's builds and tests and estimates a
# cold run (empty compiler cache) on a machine with two cores, CI's smallest:
#   tools/ci-budget.sh <setup s> <tests wall s> <run check s>
# Reads build/<arch>-build.cpu, build/<arch>-ccache.log and build/tests.cpu,
# written by tools/test.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
setup_s=${1:-0} tests_wall=${2:-0} check_s=${3:-0}

# CPU seconds of a build from an empty compiler cache per 1000 lines of our
# C++ (sources and headers): what a build that hit the cache would have cost
# cold. From the cold builds of 524k lines, test programs in unity batches
# (x86-64 2,514 CPU s, the x86 compile check 1,809). A run that compiles
# nearly everything prints its own figure instead: update these from it
# when the build changes.
# The x86 check has since dropped the test programs' sources (159 of its 308
# objects are left): its figure is scaled by that share until a quiet cold
# build gives its own.
COLD_CPU_PER_KLINE_X64=4.8
COLD_CPU_PER_KLINE_X86=1.9
# CI's time for one run, in seconds, and the cores it may have.
BUDGET=5400 CORES=2

sum_cpu() { [ -s "$1" ] && awk '/^[0-9.]+ [0-9.]+$/ { s += $1 + $2 } END { printf "%.0f", s }' "$1" || echo 0; }
klines=$(find platform engine ui app starter resources tests -name '*.cpp' -o -name '*.h' 2>/dev/null \
         | xargs cat 2>/dev/null | wc -l | awk '{ printf "%.1f", $1 / 1000 }')

# Per architecture: "<cpu> <cold estimate> <what the estimate rests on>".
build_figures() {
  local arch=$1 per_kline=$2 cpu hits misses
  cpu=$(sum_cpu "build/$arch-build.cpu")
  hits=$(grep -cE '^(direct|preprocessed)_cache_hit$' "build/$arch-ccache.log" 2>/dev/null || true)
  misses=$(grep -cx 'cache_miss' "build/$arch-ccache.log" 2>/dev/null || true)
  hits=${hits:-0} misses=${misses:-0}
  # A build that compiled nearly all of the build's objects is its own cold
  # figure; a small rebuild that missed the cache on each of its few objects
  # is not.
  local objects
  objects=$(ninja -C "build/$arch" -t targets all 2>/dev/null | grep -c '\.obj: ' || true)
  objects=${objects:-0}
  if [ "$misses" -gt 0 ] && [ $((misses * 10)) -ge $((objects * 9)) ]; then
    echo "$cpu $cpu cold:_${misses}_compiled"
  else
    echo "$cpu $(awk -v k="$klines" -v f="$per_kline" 'BEGIN { printf "%.0f", k * f }') ${hits}_hits,_${misses}_compiled"
  fi
}
read -r x64_cpu x64_cold x64_basis <<< "$(build_figures x64 "$COLD_CPU_PER_KLINE_X64")"
read -r x86_cpu x86_cold x86_basis <<< "$(build_figures x86 "$COLD_CPU_PER_KLINE_X86")"
tests_cpu=$(sum_cpu build/tests.cpu)
# The test programs' own times added up: many of them mostly wait (message
# loops, the X server, Wine's start-up), so on two cores, two at a time,
# they take at least half this however little CPU they use.
tests_serial=$(grep -oE '(Passed|Failed|Timeout) +[0-9.]+ sec' build/ctest.log 2>/dev/null \
               | awk '{ s += $2 } END { printf "%.0f", s }')
tests_serial=${tests_serial:-0}

echo "build CPU seconds: x86-64 $x64_cpu (ccache ${x64_basis//_/ }), x86 $x86_cpu (ccache ${x86_basis//_/ }); tests CPU seconds: $tests_cpu, the programs' times added up: $tests_serial s"
# On two cores the x86-64 build comes first; the x86 build shares the cores
# with the tests, which take at least as long as they took here, and at
# least their added-up time shared by the cores.
awk -v setup="$setup_s" -v check="$check_s" -v x64="$x64_cold" -v x86="$x86_cold" \
    -v tests="$tests_cpu" -v wall="$tests_wall" -v serial="$tests_serial" -v n="$CORES" -v budget="$BUDGET" \
    -v k="$klines" 'BEGIN {
  b64 = x64 / n; rest = (x86 + tests) / n; if (rest < wall) rest = wall; if (rest < serial / n) rest = serial / n
  total = setup + b64 + rest + check
  printf "cold run on %d cores, estimated: %.0f min of %.0f (x86-64 build %.0f min, x86 build and tests %.0f min, set-up and run check %.0f min; cold builds %.0f+%.0f CPU s for %.0fk lines)\n",
         n, total / 60, budget / 60, b64 / 60, rest / 60, (setup + check) / 60, x64, x86, k
}'
