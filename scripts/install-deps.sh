#!/usr/bin/env bash
# Installs what building, testing and running Corvane needs on Debian 12.
# Does nothing when everything is already installed, so every script can call it.
#
# Every package is named here and installed without apt's recommendations, so the result is
# the same on a machine that installs recommended packages and on one that does not (as many
# containers and CI images are set up).
set -euo pipefail

native="$(dpkg --print-architecture)"

# The libraries Wine opens at run time rather than links against, which its own packages
# only recommend. Its X11 driver opens the X extensions (Xinerama is where it reads the
# monitors from on the display of two monitors, XRandR where it reads the display modes,
# XRender what it draws text and pictures through), and its GDI opens FreeType and
# Fontconfig for the fonts. The 32-bit ones serve the 32-bit programs under test; the
# native ones serve the 64-bit half of a 64-bit prefix, whose desktop tells the programs
# the monitors.
wine_runtime_libraries=(
  libxinerama1 libxrandr2 libxi6 libxcursor1 libxcomposite1 libxfixes3 libxrender1 libxext6
  libxxf86vm1 libx11-6 libfreetype6 libfontconfig1
)

packages=(
  # The native build and its tests.
  g++ cmake ninja-build libgtest-dev googletest
  # The Windows build: the posix thread model for the tests, the win32 one for the exe.
  g++-mingw-w64-i686-posix g++-mingw-w64-i686-win32 binutils-mingw-w64-i686
  # Wine, 32-bit and 64-bit, and the fonts it draws window frames with.
  wine wine32:i386 wine64 fonts-wine
  "${wine_runtime_libraries[@]/%/:i386}"
  "${wine_runtime_libraries[@]/%/:$native}"
  # Displays, input and screenshots for the tests and the demo.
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
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
