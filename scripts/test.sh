#!/usr/bin/env bash
# Builds and tests everything: the portable core natively (with sanitizers), then the
# Windows build with its tests under Wine on a private display, in a 32-bit and then in a
# 64-bit Windows. Exits non-zero if any step fails; CTest's summary for the Windows tests
# in the 64-bit Windows ends the output.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/install-deps.sh

export CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-$(nproc)}"

cmake --workflow --preset native

# shellcheck source-path=SCRIPTDIR source=wine-env.sh
source scripts/wine-env.sh

start_xvfb
# The prefix must exist before CTest starts tests in parallel: parallel first runs on a
# missing prefix fail at random. Its path is the one the win32 test preset sets.
prefix="$PWD/build/win32/wineprefix"
prepare_prefix "$prefix" win32
start_wineserver "$prefix"
# The centring tests run on a display of two monitors, in a prefix of their own beside each
# of the others (tests/wine/on-two-monitors.sh finds it there).
start_two_monitor_display
prepare_two_monitor_prefix "$prefix-two-monitors" win32
# The window tests again on displays at 120, 144 and 192 DPI, each in a prefix of its own,
# whose path tests/wine/CMakeLists.txt gives them.
for dpi in 120 144 192; do
  prepare_prefix "$PWD/build/win32/wineprefix-dpi$dpi" win32 "$dpi"
  start_wineserver "$PWD/build/win32/wineprefix-dpi$dpi"
done

cmake --workflow --preset win32

# The same tests in a 64-bit Windows, where a 32-bit program's HKEY_LOCAL_MACHINE\SOFTWARE is
# the Wow6432Node view. The prefix path is the one the win32-on-win64 test preset sets.
prefix64="$PWD/build/win32/wineprefix64"
prepare_prefix "$prefix64" win64
start_wineserver "$prefix64"
prepare_two_monitor_prefix "$prefix64-two-monitors" win64
# The DPI runs have their prefixes of their own and are not run again here.
ctest --preset win32-on-win64 --label-exclude dpi
