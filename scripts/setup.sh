#!/usr/bin/env bash
# Installs the Debian packages the project builds and runs with. Safe to run again:
# it only calls apt-get when something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev libssl-dev
  libpugixml-dev libfmt-dev libpng-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-wqy-microhei fonts-symbola
  libgtest-dev libgmock-dev libbenchmark-dev
  libepoxy-dev libegl-dev libegl1-mesa-dev libgl-dev libgl1-mesa-dri libtweeny-dev
  xvfb xauth
  openssl python3
  librsvg2-bin
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
