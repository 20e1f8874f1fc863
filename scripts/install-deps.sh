#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the benchmarks need.
set -euo pipefail
PACKAGES=(
  cmake ninja-build g++ pkg-config
  clang clang-14 libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev libxcb1-dev
  libbenchmark-dev
  dbus dbus-x11 gnome-keyring gcr
  fonts-dejavu-extra
  shared-mime-info desktop-file-utils
  xvfb xauth x11-utils openbox xdotool
  at-spi2-core python3-gi gir1.2-atspi-2.0
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
