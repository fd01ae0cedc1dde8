#!/usr/bin/env bash
# Builds corvane.exe and runs it under Wine on a demo channel list, in a private prefix
# (build/win32/demo-prefix) so the real tuner's list, if any, is never touched.
#
# With a reachable DISPLAY the program runs until it is closed. Without one it runs on a
# private Xvfb, reads the list as a user would, and leaves screenshots in docs/: one on a
# display at 96 DPI and one at 144 DPI (150 %), the latter from a prefix of its own
# (build/win32/demo-prefix-dpi144).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/install-deps.sh
cmake --preset win32
cmake --build --preset win32 --target corvane

# shellcheck source-path=SCRIPTDIR source=wine-env.sh
source scripts/wine-env.sh

exe=build/win32/app/corvane.exe
if [[ ! -f "$exe" ]]; then
  echo "run: the build made no $exe" >&2
  exit 1
fi
tuner='HKLM\SOFTWARE\ATI Technologies\Multimedia\Features\TV\Tuner'

if display_reachable; then
  interactive=true
else
  interactive=false
  # Room for the virtual desktop of the prefix at 144 DPI, which is half as large again.
  start_xvfb 1536x1152
fi

# Prepares PREFIX at DPI with the demo list, afresh whatever the last run saved there.
seed_demo_prefix() {
  local prefix="$1" dpi="$2"
  prepare_prefix "$prefix" win32 "$dpi"
  start_wineserver "$prefix"
  local -x WINEPREFIX="$prefix"
  wine reg delete "$tuner" /f </dev/null >/dev/null 2>&1 || true
  wine regedit /S "$(winepath -w scripts/demo-channels.reg)" </dev/null
  # regedit reports no failure in its exit code; the list itself is the proof.
  if ! wine reg query "$tuner" /v "Channel Range" </dev/null >/dev/null 2>&1; then
    echo "run: the demo channel list did not reach $prefix" >&2
    exit 1
  fi
}

# Runs the exe in PREFIX, presses Read as a user would and saves the window to SCREENSHOT.
take_screenshot() {
  local prefix="$1" screenshot="$2"
  local -x WINEPREFIX="$prefix"
  wine "$exe" </dev/null &
  local program=$!

  local window="" tries status
  for ((tries = 0; tries < 300; tries++)); do
    window="$(xdotool search --onlyvisible --name '^Corvane v2\.0' 2>/dev/null | head -n 1)" || true
    if [[ -n "$window" ]]; then
      break
    fi
    if ! kill -0 "$program" 2>/dev/null; then
      status=0
      wait "$program" || status=$?
      echo "run: corvane.exe exited with code $status before its window appeared" >&2
      exit 1
    fi
    sleep 0.1
  done
  if [[ -z "$window" ]]; then
    echo "run: no Corvane window after 30 s" >&2
    exit 1
  fi

  # The window has keyboard focus once shown; Alt+R is the Read button's mnemonic.
  sleep 0.5
  xdotool key alt+r
  sleep 2

  mkdir -p "$(dirname "$screenshot")"
  # The window alone, frame included (Wine draws it). Not a crop of the root window:
  # xdotool doubles the position it reports for a window with no window manager's frame.
  import -window "$window" "$screenshot"
  echo "run: screenshot saved to $PWD/$screenshot"
  # Closed with its prefix's desktop, so that the next run's window has the display alone.
  xdotool key alt+x
  wait "$program" || true
  wineserver -k >/dev/null 2>&1 || true
}

prefix="$PWD/build/win32/demo-prefix"
seed_demo_prefix "$prefix" 96

if "$interactive"; then
  WINEPREFIX="$prefix" wine "$exe" </dev/null
  exit 0
fi

take_screenshot "$prefix" docs/screenshot.png
prefix144="$PWD/build/win32/demo-prefix-dpi144"
seed_demo_prefix "$prefix144" 144
take_screenshot "$prefix144" docs/screenshot-144dpi.png
