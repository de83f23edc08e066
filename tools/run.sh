#!/usr/bin/env bash
# Builds the programs and starts the system as shipped: the start-up program
# Ardstart.exe, which finds the Notes client's folder (our stand-in's: the
# build's bin folder, recorded by tools/wine-init.sh) and starts the wizard
# Ardmoor.exe there, in the folder of KavrelSample.nsf and the sample
# databases. The window opens under Xvfb (tools/gui-run.sh; ARD_SCREENSHOT
# saves a screenshot and ends the run); the command returns when the wizard
# is closed.
#
#   tools/run.sh           set-up, build, run
#   tools/run.sh --check   only the steps that need no display, on the build
#                          already in this tree (tools/test.sh ends with it):
#                          both programs, the stand-in and the samples are
#                          there, and nsftool prints each sample
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
check=0
if [ "${1:-}" = --check ]; then
  check=1
  shift
fi
bin=build/x64/bin
if [ "$check" -eq 0 ]; then
  bash tools/setup.sh
  mkdir -p build
  bash tools/build.sh x64 > build/x64-build.log 2>&1 || { tail -60 build/x64-build.log; exit 1; }
elif [ ! -d "$bin" ]; then
  echo "run: nothing built in $bin" >&2
  exit 1
fi

samples="SampleMailAnna.nsf SampleMailBruno.nsf SampleContacts.nsf"
missing=
for f in Ardstart.exe Ardmoor.exe lcppn.dll nsftool.exe KavrelSample.nsf $samples; do
  [ -f "$bin/$f" ] || missing="$missing $f"
done
if [ -n "$missing" ]; then
  echo "run: missing in $bin:$missing" >&2
  exit 1
fi

if [ "$check" -eq 1 ]; then
  for db in $samples; do
    echo "== $db"
    tools/wine-run "$bin/nsftool.exe" print "$bin/$db"
  done
  echo "run: $bin/Ardstart.exe and $bin/Ardmoor.exe are built; their window needs a display and is not opened"
  exit 0
fi

echo "run: starting Ardstart.exe; in the wizard add $samples from the folder it opens"
tools/gui-run.sh "$bin/Ardstart.exe"
# Ardstart.exe has ended once the wizard is up: wait for the wizard (and the
# rest of the prefix's programs) to end. With ARD_SCREENSHOT the screenshot
# step has ended them already.
if [ -z "${ARD_SCREENSHOT:-}" ]; then
  WINEPREFIX=$root/build/wine-x11 wineserver -w
fi
