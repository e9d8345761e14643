#!/usr/bin/env bash
# Installs the Debian packages Orchardia builds and runs with (sudo when not root).
set -euo pipefail
PACKAGES=(build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsqlite3-dev sqlite3 libfmt-dev libfast-float-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-comfortaa clang libclang-rt-14-dev clang-format clang-tidy python3 python3-pil python3-numpy)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then exit 0; fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
