#!/usr/bin/env bash
# Installs the Debian 12 packages Nimbrel needs. Idempotent: only missing packages are fetched.
#   tools/install-deps.sh          build, play and test
#   tools/install-deps.sh --data   also the generators of data/ (fonts, pictures, music, model, spline)
set -euo pipefail

pkgs=(
  # build
  build-essential cmake pkg-config
  libsdl1.2-compat-dev libsdl-ttf2.0-dev libsdl-mixer1.2-dev libsdl-image1.2-dev
  libglew-dev libglu1-mesa-dev freeglut3-dev libdevil-dev libx11-dev
  libcollada-dom-dev libxml2-dev libboost-thread-dev libitpp-dev
  libgtest-dev libbenchmark-dev libvorbis-dev
  # run and test: a software OpenGL under a virtual X server, keys and screenshots
  libgl1-mesa-dri xvfb xauth x11-utils x11-xkb-utils xdotool imagemagick sox procps
  python3 python3-numpy python3-pil ffmpeg
  # other drivers and the reference GLSL compiler: zink over lavapipe, glslangValidator
  mesa-vulkan-drivers glslang-tools
  # the Debian package (cpack -G DEB with dpkg-shlibdeps) and its checks
  dpkg-dev file lintian desktop-file-utils man-db
  # fuzzing (tools/fuzz.sh): libFuzzer with clang
  clang-14 libclang-rt-14-dev
)
if [ "${1:-}" = "--data" ]; then
  pkgs+=(fluidsynth fluid-soundfont-gm vorbis-tools python3-mido
         fonts-freefont-ttf fonts-dejavu-core)
fi

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
