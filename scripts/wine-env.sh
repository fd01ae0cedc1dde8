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
#
# Every prefix handed to these functions gets `wineserver -k` at exit; no other is touched.

export WINEDEBUG="${WINEDEBUG:-fixme-all}"

declare -A _wine_env_prefixes=()
_wine_env_xvfb_pid=""
_wine_env_dir=""

cleanup_wine_env() {
  local prefix
  for prefix in "${!_wine_env_prefixes[@]}"; do
    WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1 || true
  done
  if [[ -n "$_wine_env_xvfb_pid" ]]; then
    kill "$_wine_env_xvfb_pid" 2>/dev/null || true
    wait "$_wine_env_xvfb_pid" 2>/dev/null || true
  fi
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
  _wine_env_dir="$(mktemp -d "${TMPDIR:-/tmp}/corvane-xvfb.XXXXXX")"
  : >"$_wine_env_dir/display"
  # -displayfd lets Xvfb pick a free display itself and say which once it accepts
  # connections, so concurrent runs cannot race for the same number.
  # A prefix's virtual desktop may be larger than the screen (its windows are then still
  # laid out in full), but Wine then puts the mouse only within the screen.
  Xvfb -displayfd 3 -nolisten tcp -screen 0 "${size}x24" \
    3>"$_wine_env_dir/display" >"$_wine_env_dir/xvfb.log" 2>&1 </dev/null &
  _wine_env_xvfb_pid=$!

  local tries number
  for ((tries = 0; tries < 100; tries++)); do
    # read succeeds only on a whole line: Xvfb ends the number with a newline.
    if read -r number <"$_wine_env_dir/display"; then
      export DISPLAY=":$number"
      if display_reachable; then
        return 0
      fi
    fi
    if ! kill -0 "$_wine_env_xvfb_pid" 2>/dev/null; then
      break
    fi
    sleep 0.1
  done
  echo "wine-env: Xvfb did not start:" >&2
  cat "$_wine_env_dir/xvfb.log" >&2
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
