#!/usr/bin/env bash
# Builds the benchmark, corvane.exe and the programs its start is set against for 32-bit
# Windows in a build of their own (build/bench, the win32 preset's settings) and runs the
# benchmark under
# Wine on a private display, in a private prefix (build/win32/bench-prefix): the keys it
# seeds never reach another prefix. Then times Wine's reg.exe started from the shell on the
# list the benchmark wrote out. The figures go to stdout, the build's output to stderr; the
# exit code is the benchmark's, whatever the figures say.
#
#   bash bench/run.sh          every measurement, about four minutes
#   bash bench/run.sh start    the start and the exe's size only, in seconds
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build="$PWD/build/bench"
cmake -S . -B "$build" --preset win32 >&2
cmake --build "$build" --target corvane_bench drag_bench watch_bench corvane minimal_window \
  minimal_list_window minimal_list_manifest_window same_window start_parts >&2

# shellcheck source-path=SCRIPTDIR source=../scripts/wine-env.sh
source scripts/wine-env.sh

prefix="$PWD/build/win32/bench-prefix"
reg_file="$build/bench/channels.reg"
figures="$build/bench/figures.txt"

# A display of its own, whatever DISPLAY says: a window the user moves or covers would
# change what painting costs.
start_xvfb
prepare_prefix "$prefix" win32 >&2
export WINEPREFIX="$prefix"
start_wineserver "$prefix"

# The programs whose starts the bench times, as corvane_bench takes them.
start_programs=()
for program in app/corvane bench/minimal_window bench/minimal_list_window \
  bench/minimal_list_manifest_window bench/same_window bench/start_parts; do
  start_programs+=("$(winepath -w "$build/$program.exe")")
done

# Wine ends its lines with CRLF.
if [[ "${1:-}" == start ]]; then
  wine "$build/bench/corvane_bench.exe" --start "${start_programs[@]}" </dev/null | tr -d '\r'
  exit
fi
wine "$build/bench/corvane_bench.exe" "$(winepath -w "$reg_file")" "${start_programs[@]}" \
  </dev/null | tr -d '\r' | tee "$figures"

# The median time of a command run a number of times, in ms.
median_ms() {
  local rounds="$1" round start times=()
  shift
  for ((round = 0; round < rounds; round++)); do
    start="$EPOCHREALTIME"
    "$@" </dev/null >/dev/null
    times+=("$(awk -v from="$start" -v to="$EPOCHREALTIME" 'BEGIN { print (to - from) * 1000 }')")
  done
  printf '%s\n' "${times[@]}" | sort -g |
    awk '{ t[NR] = $1 } END { print NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2 }'
}

# A row of figures: what, the store's time, what reg did, its time.
print_against_store() {
  awk -v what="$1" -v store="$2" -v reg="$3" -v time="$4" 'BEGIN {
    printf "   %s store %10.2f   %-17s %10.2f   store/reg %6.3f   %s\n",
           what, store, reg, time, store / time, store < time ? "met" : "MISSED" }'
}

# The same commands as the benchmark gave reg.exe, typed at a Linux shell. The key is the
# one the .reg file names first; the benchmark removed it when it ended.
key="$(sed -n '3s/^\[\(.*\)\]\r$/\1/p' "$reg_file")"
channels="$(grep -c '^"Channel Name"' "$reg_file")"
rounds=7
wine reg import "$(winepath -w "$reg_file")" </dev/null >/dev/null
import_ms="$(median_ms "$rounds" wine reg import "$(winepath -w "$reg_file")")"
query_ms="$(median_ms "$rounds" wine reg query "$key" /s)"
alone_ms="$(median_ms "$rounds" wine reg query "$key" /v "Channel Range")"
wine reg delete "$key" /f </dev/null >/dev/null

echo "8. $channels channels through Wine's reg.exe started from the shell, as typed at a prompt"
echo "   (wine reg ..., its output to /dev/null: each start pays for Wine's own start from"
echo "   Linux too; median of $rounds, ms; the store's figures from 5.; target: the store faster)"
echo
print_against_store read "$(awk '$1 == "read" && $2 == "store" { print $3 }' "$figures")" \
  "wine reg query /s" "$query_ms"
print_against_store save "$(awk '$1 == "save" && $2 == "store" { print $3 }' "$figures")" \
  "wine reg import" "$import_ms"
printf '   wine reg querying one value, mostly its own start: %.2f\n' "$alone_ms"

# The drop of a dragged row, with the real mouse on the same display.
echo
wine "$build/bench/drag_bench.exe" </dev/null | tr -d '\r'

# What watching the list for other programs' changes adds to a Read and a Save.
echo
wine "$build/bench/watch_bench.exe" </dev/null | tr -d '\r'
