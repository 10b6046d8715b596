#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages that Lumadash needs, when they are missing: those to build
# and run the editor, or those to build and run every test and benchmark as well.
# Usage: scripts/deps.sh editor|tests [more packages...]
set -euo pipefail

# The editor: the build tools, Qt 6 base and Svg (the build renders the pictures), and the
# program's font.
editor=(cmake ninja-build g++ qt6-base-dev qt6-svg-dev libgl-dev libxkbcommon-dev
        fonts-liberation)
# The tests and benchmarks: also the system's default font, Google Benchmark and the PCX
# decoders timed beside ours (found through pkg-config), and the X server, window manager and
# xprop of the minimised-window test.
tests=("${editor[@]}" fonts-dejavu-core libbenchmark-dev pkg-config libsdl2-image-dev
       libmagick++-dev xvfb openbox x11-utils)

case ${1:-} in
    editor) packages=("${editor[@]}") ;;
    tests) packages=("${tests[@]}") ;;
    *) echo "usage: $0 editor|tests [more packages...]" >&2; exit 2 ;;
esac
shift
packages+=("$@")

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
        || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
