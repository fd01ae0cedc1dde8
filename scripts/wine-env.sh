# shellcheck shell=bash
# Sourced by the test and run scripts: a private X display and private Wine prefixes,
# both torn down when the sourcing script exits.
#
#   start_xvfb [WIDTHxHEIGHT]         Xvfb on a free display, exported as DISPLAY; its screen
#                                     1024x768 unless given
#   display_reachable                 whether DISPLAY answers
#   prepare_prefix DIR [win32|win64] [DPI]
#                                     create DIR as a prefix once, set up for unattended use,
#                                     its display at DPI (96 unless given)
#   start_wineserver DIR              keep DIR's wineserver running until exit
#   start_two_monitor_display         two monitors side by side on a display of their own,
#                                     exported as CORVANE_TWO_MONITOR_DISPLAY
#   prepare_two_monitor_prefix DIR [win32|win64]
#                                     prepare_prefix DIR, made to see both monitors, its
#                                     wineserver running on that display until exit
#
# Every prefix handed to these functions gets `wineserver -k` at exit; no other is touched.

export WINEDEBUG="${WINEDEBUG:-fixme-all}"

declare -A _wine_env_prefixes=()
_wine_env_x_pids=()
_wine_env_started_display=""
_wine_env_dir=""

cleanup_wine_env() {
  local prefix
  for prefix in "${!_wine_env_prefixes[@]}"; do
    WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1 || true
  done
  local pid
  for pid in "${_wine_env_x_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  if [[ -n "$_wine_env_dir" ]]; then
    rm -rf -- "$_wine_env_dir"
  fi
}
trap cleanup_wine_env EXIT
# Without these, Ctrl+C or a CI timeout would end the script without the EXIT trap.
trap 'exit 130' INT
trap 'exit 143' TERM

start_xvfb() {
  local size="${1:-1024x768}"
  # A prefix's virtual desktop may be larger than the screen (its windows are then still
  # laid out in full), but Wine then puts the mouse only within the screen.
  _start_x_server xvfb Xvfb -nolisten tcp -screen 0 "${size}x24" || return 1
  export DISPLAY="$_wine_env_started_display"
}

# _start_x_server NAME COMMAND...: starts an X server and sets _wine_env_started_display to
# the display it took once it answers.
_start_x_server() {
  local name="$1"
  shift
  if [[ -z "$_wine_env_dir" ]]; then
    _wine_env_dir="$(mktemp -d "${TMPDIR:-/tmp}/corvane-xvfb.XXXXXX")"
  fi
  local number_file="$_wine_env_dir/$name.display" log="$_wine_env_dir/$name.log"
  : >"$number_file"
  # -displayfd lets the server pick a free display itself and say which once it accepts
  # connections, so concurrent runs cannot race for the same number.
  "$@" -displayfd 3 3>"$number_file" >"$log" 2>&1 </dev/null &
  local pid=$!
  _wine_env_x_pids+=("$pid")

  local tries number
  for ((tries = 0; tries < 100; tries++)); do
    # read succeeds only on a whole line: the server ends the number with a newline.
    if read -r number <"$number_file" &&
      DISPLAY=":$number" xdotool getdisplaygeometry >/dev/null 2>&1; then
      _wine_env_started_display=":$number"
      return 0
    fi
    if ! kill -0 "$pid" 2>/dev/null; then
      break
    fi
    sleep 0.1
  done
  echo "wine-env: $name did not start:" >&2
  cat "$log" >&2
  return 1
}

display_reachable() {
  [[ -n "${DISPLAY:-}" ]] && xdotool getdisplaygeometry >/dev/null 2>&1
}

_prefix_arch() {
  if [[ -f "$1/system.reg" ]]; then
    sed -n 's/^#arch=//p' "$1/system.reg"
  fi
}

prepare_prefix() {
  local prefix="$1" arch="${2:-win32}" dpi="${3:-96}"
  if [[ "$arch" != win32 && "$arch" != win64 ]]; then
    echo "wine-env: unknown prefix architecture '$arch'" >&2
    return 2
  fi
  if ! [[ "$dpi" =~ ^[1-9][0-9]*$ ]]; then
    echo "wine-env: '$dpi' is not a DPI" >&2
    return 2
  fi
  _wine_env_prefixes["$prefix"]=1
  local ready="$prefix/.corvane-ready" settings="$arch"
  if ((dpi != 96)); then
    settings="$arch $dpi dpi"
  fi
  if [[ "$(cat "$ready" 2>/dev/null)" == "$settings" &&
    "$(_prefix_arch "$prefix")" == "$arch" ]]; then
    return 0
  fi

  local existing
  existing="$(_prefix_arch "$prefix")"
  if [[ -n "$existing" && "$existing" != "$arch" ]]; then
    # Wine refuses to switch a prefix's architecture; these prefixes hold nothing
    # but what this function put there, so start again.
    echo "wine-env: $prefix is $existing, recreating it as $arch"
    WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1 || true
    rm -rf -- "$prefix"
  fi
  mkdir -p -- "$prefix"

  echo "wine-env: preparing Wine prefix $prefix ($settings)"
  local started=$SECONDS
  local -x WINEPREFIX="$prefix" WINEARCH="$arch"
  # Debian ships neither Wine Mono nor Gecko; skipping them keeps wineboot from
  # opening an installer dialog that nobody would answer.
  local log="$prefix/wineboot.log"
  if ! WINEDLLOVERRIDES="mscoree=;mshtml=" wineboot -i </dev/null >"$log" 2>&1; then
    echo "wine-env: wineboot failed in $prefix:" >&2
    cat "$log" >&2
    return 1
  fi
  # Debian's Wine 8 looks for its own fonts in a directory that does not exist, so
  # window frames would fall back to other fonts (caption buttons drawn as "0 1 r").
  # Wine reads the prefix's Fonts folder first.
  ln -sf /usr/share/wine/fonts/* "$prefix/drive_c/windows/Fonts/"
  # A virtual desktop: without a window manager every top-level window would wait
  # about 2 s for one, and would get no frame.
  wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null
  # At another DPI the desktop grows with it, so the windows, which grow too, fit on it.
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default \
    /d "$((1024 * dpi / 96))x$((768 * dpi / 96))" /f >/dev/null
  # The DPI Wine gives the screen, read when a program starts.
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
  # A crash must fail its test at once, not wait for someone to close a dialog.
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null
  # Until the server exits, the registry may not be on disk.
  wineserver -w
  echo "$settings" >"$ready"
  echo "wine-env: prefix ready in $((SECONDS - started)) s"
}

start_wineserver() {
  local prefix="$1"
  _wine_env_prefixes["$prefix"]=1
  # Refused only when a server already runs for this prefix, which serves as well.
  WINEPREFIX="$prefix" wineserver -p </dev/null >/dev/null 2>&1 || true
  # The first Wine process starts the prefix's services and desktop in the background.
  # Started here, off our pipes, they cannot hold open the output of whatever runs
  # Wine next (CTest would wait for them forever).
  if ! WINEPREFIX="$prefix" wine cmd /c exit </dev/null >/dev/null 2>&1; then
    echo "wine-env: Wine does not start in $prefix" >&2
    return 1
  fi
}

# Xvfb puts all its screens at the same origin, so the two monitors are the Xinerama
# screens of a nested Xephyr, which can place its second screen to the right of the first.
start_two_monitor_display() {
  _start_x_server two-monitor-host Xvfb -nolisten tcp -screen 0 2048x768x24 || return 1
  DISPLAY="$_wine_env_started_display" _start_x_server two-monitors \
    Xephyr -nolisten tcp +xinerama -screen 1024x768 -origin 1024,0 -screen 1024x768 || return 1
  export CORVANE_TWO_MONITOR_DISPLAY="$_wine_env_started_display"
}

# Wine's virtual desktop is a single monitor, and through XRandR Wine sees Xephyr's one
# output: the prefix goes without the desktop and reads the monitors from Xinerama. Each
# top-level window then waits about 2 s for a window manager, which there is none of here.
prepare_two_monitor_prefix() {
  local prefix="$1" arch="${2:-win32}"
  prepare_prefix "$prefix" "$arch" || return 1
  local ready="$prefix/.corvane-two-monitors"
  if [[ ! "$ready" -nt "$prefix/.corvane-ready" ]]; then
    local -x WINEPREFIX="$prefix" WINEARCH="$arch"
    # Refused when a run that stopped halfway deleted it already.
    wine reg delete 'HKCU\Software\Wine\Explorer' /v Desktop /f >/dev/null 2>&1 || true
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v UseXRandR /d N /f >/dev/null
    wineserver -w
    : >"$ready"
  fi
  # The prefix's desktop process, started here, tells the prefix's programs the monitors of
  # the display it runs on.
  DISPLAY="$CORVANE_TWO_MONITOR_DISPLAY" start_wineserver "$prefix"
}
