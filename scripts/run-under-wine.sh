#!/usr/bin/env bash
# Runs a Windows test program under Wine for CTest: run-under-wine.sh PROGRAM [ARGUMENTS...]
#
# Under load, Wine 8.0 now and then dies of a segmentation fault while a process exits, after
# the program itself has finished: the test's result would be lost to a fault of Wine's. When
# Wine dies that way after GoogleTest has reported every test passed and none failed, the
# program runs once more and that run's outcome stands. Any other outcome (a failed check, a
# crash inside the program, which Wine reports with its own exit code, a crash before the
# tests ended) stands as it is.
#
# Now and then, too, the desktop process Wine starts for a program's first window cannot map
# its memory and the window cannot be made ("failed to start explorer"): no test of the
# program ran as written. Then too the program runs once more.
set -uo pipefail

output="$(mktemp "${TMPDIR:-/tmp}/run-under-wine.XXXXXX")"
trap 'rm -f -- "$output"' EXIT

# Through tee, so that the output still reaches CTest as it comes, also from a program that
# runs into the test's timeout.
wine "$@" 2>&1 | tee -- "$output"
status="${PIPESTATUS[0]}"

segmentation_fault=$((128 + 11))
if ((status == segmentation_fault)) && grep -q '^\[  PASSED  \]' "$output" &&
  ! grep -q '^\[  FAILED  \]' "$output"; then
  echo "run-under-wine: Wine died of a segmentation fault after every test passed;" \
    "running the program once more" >&2
  exec wine "$@"
fi
if ((status != 0)) && grep -q 'failed to start explorer' "$output"; then
  echo "run-under-wine: Wine could not start its desktop for the program;" \
    "running the program once more" >&2
  exec wine "$@"
fi
exit "$status"
