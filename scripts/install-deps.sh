#!/usr/bin/env bash
# Installs what building, testing and running Corvane needs on Debian 12.
# Does nothing when everything is already installed, so every script can call it.
set -euo pipefail

packages=(
  g++ cmake ninja-build libgtest-dev googletest
  g++-mingw-w64-i686-posix g++-mingw-w64-i686-win32 binutils-mingw-w64-i686
  wine wine32:i386 wine64 fonts-wine
  xvfb xserver-xephyr xauth xdotool imagemagick
  python3
)

installed() {
  [[ "$(dpkg-query -W -f='${db:Status-Abbrev}' "$1" 2>/dev/null)" == ii* ]]
}

missing=()
for package in "${packages[@]}"; do
  installed "$package" || missing+=("$package")
done
if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
if ((EUID == 0)); then
  as_root=()
elif command -v sudo >/dev/null; then
  as_root=(sudo)
else
  echo "install-deps: missing packages need root: ${missing[*]}" >&2
  exit 1
fi

# wine32 is an i386 package: apt only offers it once the architecture is enabled.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${as_root[@]}" dpkg --add-architecture i386
fi
# env, not export: sudo drops the caller's environment.
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" </dev/null
