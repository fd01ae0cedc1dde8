#!/usr/bin/env bash
# What each part of corvane.exe costs in bytes: builds the exe as it ships in a build of its
# own (build/size, the win32 preset's settings) with the linker's map beside it, then puts
# every byte of the exe to the file, library or resource it comes from (bench/exe_size.py).
# The figures go to stdout, the build's output to stderr.
#
#   bash bench/size.sh
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build="$PWD/build/size"
cmake -S . -B "$build" --preset win32 -DBUILD_TESTING=OFF \
  "-DCMAKE_EXE_LINKER_FLAGS=-Wl,-Map=$build/corvane.map" >&2
cmake --build "$build" --target corvane >&2
python3 bench/exe_size.py "$build/corvane.map" "$build/app/corvane.exe" ui/res/resource.h
