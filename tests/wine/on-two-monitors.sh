#!/usr/bin/env bash
# Runs a Windows test program on the two-monitor display, in the prefix that scripts/test.sh
# prepares beside the one the test preset names: on-two-monitors.sh RUNNER PROGRAM [ARGS...]
# RUNNER is the script that runs every other test program under Wine.
set -euo pipefail

runner="$1"
shift
# Listing the tests opens no window: CTest does it before every run, also one that runs
# other tests only, outside scripts/test.sh.
if [[ " $* " == *" --gtest_list_tests "* ]]; then
  exec bash "$runner" "$@"
fi
if [[ -z "${CORVANE_TWO_MONITOR_DISPLAY:-}" || -z "${WINEPREFIX:-}" ]]; then
  echo "on-two-monitors: no two-monitor display or prefix; scripts/test.sh prepares them" >&2
  exit 1
fi
export DISPLAY="$CORVANE_TWO_MONITOR_DISPLAY" WINEPREFIX="$WINEPREFIX-two-monitors"
exec bash "$runner" "$@"
