#!/usr/bin/env bash
# Long mutation runs, outside CI: each target's inputs are split over shards,
# each shard an ard_fuzz process in a Wine prefix of its own (a wineserver
# each: one server for all of them is the bottleneck), at the lowest priority.
#
#   tools/fuzz-long.sh [--seed N] [--inputs N] [--shards K] [--first N] [--hang-ms MS] [--prefix-base B]
#                      [--progress N] [--nice N] TARGET...
#
# Defaults: seed 64, 1,000,000 inputs per target, 4 shards, first input 0,
# a hang after 60 s (30 s of it on the CPU, or ten minutes waiting), a
# progress line (with memory so far) every 50,000 inputs, niceness 19.
# Shard k runs in prefix wine-(B+k) (B 0 by default): a second run beside
# a first one takes a base past the first one's shards.
# The mdi target wants shards of at most 60,000 inputs (--shards 20 for a
# million): under Wine, a process that has made 32,768 windows in one handle
# slot gets handles with bit 31 set, and Wine's MDI client keeps its active
# child in another form than the handle it handed out, so a closed document
# stays active and every later load differs (about 64,000 loads in).
# Runs the build already in build/x64 (a copy of it, so a rebuild meanwhile
# changes nothing). Targets run one after another; each
# prints its shards' lines and one line of totals. Logs and failing inputs go
# to build/fuzz-long/. Exit code 1 when any shard failed.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
seed=64 inputs=1000000 shards=4 first=0 hang=60000 base=0 progress=50000 niceness=19
while [ $# -gt 0 ]; do
  case $1 in
    --seed) seed=$2; shift 2 ;;
    --inputs) inputs=$2; shift 2 ;;
    --shards) shards=$2; shift 2 ;;
    --first) first=$2; shift 2 ;;
    --hang-ms) hang=$2; shift 2 ;;
    --prefix-base) base=$2; shift 2 ;;
    --progress) progress=$2; shift 2 ;;
    --nice) niceness=$2; shift 2 ;;
    --*) echo "fuzz-long: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || { echo "usage: tools/fuzz-long.sh [--seed N] [--inputs N] [--shards K] [--first N] [--hang-ms MS] [--prefix-base B] [--progress N] [--nice N] TARGET..." >&2; exit 2; }
[ -f "$root/build/x64/bin/ard_fuzz.exe" ] || { echo "fuzz-long: build first (tools/build.sh x64 ard_fuzz ard_desktop_run)" >&2; exit 2; }

out=$root/build/fuzz-long
bin=$out/bin-$$
mkdir -p "$bin"
cp "$root"/build/x64/bin/{ard_fuzz.exe,ard_desktop_run.exe} "$root"/build/x64/bin/*.dll "$bin"/
trap 'rm -rf "$bin"' EXIT

"$root/tools/wine-init.sh" null >/dev/null
for ((k = base + 1; k <= base + shards; ++k)); do
  [ -f "$out/wine-$k/.ardmoor-ready" ] || { rm -rf "$out/wine-$k"; cp -a "$root/build/wine-null" "$out/wine-$k"; }
done

outWin="Z:$(echo "$out" | tr / '\\')"
failed=0
for target in "$@"; do
  per=$(( (inputs + shards - 1) / shards ))
  [ "$target" = mdi ] && [ $per -gt 60000 ] && echo "fuzz-long: mdi shards of $per inputs pass Wine's handle wrap (see the top of this script); take more shards" >&2
  logs=()
  for ((k = 1; k <= shards; ++k)); do
    from=$(( first + (k - 1) * per ))
    n=$(( inputs - (k - 1) * per )); [ $n -gt $per ] && n=$per
    [ $n -gt 0 ] || continue
    log=$out/$target-$seed-$from.log
    logs+=("$log")
    ( cd "$bin" && ARD_WINEPREFIX=$out/wine-$((base + k)) nice -n "$niceness" "$root/tools/wine-run" ard_desktop_run.exe ard_fuzz.exe \
        --target "$target" --seed "$seed" --first "$from" --inputs "$n" --hang-ms "$hang" --progress "$progress" --out "$outWin" \
        > "$log" 2>&1; echo "exit $?" >> "$log" ) &
  done
  wait
  for log in "${logs[@]}"; do
    grep -E "tried|FAIL|Unhandled" "$log" | tail -n 3
    grep -q "^exit 0$" "$log" || failed=1
  done
  # Totals: the shards ran side by side, so their rates add up.
  cat "${logs[@]}" | awk -v t="$target" -v s="$seed" '
    / tried, / { tried += $4; refused += $6; accepted += $8; rate += substr($13, 2) }
    / FAILED|^FAIL / { bad = 1 }
    END { printf "%s seed %s: %d tried, %d refused, %d accepted, %.0f inputs/s in all%s\n",
                 t, s, tried, refused, accepted, rate, bad ? "  FAILED" : "" }'
done
exit $failed
