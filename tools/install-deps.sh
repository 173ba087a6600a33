#!/usr/bin/env bash
# Installs the Debian packages the client, its tools and its tests need.
# Only what is missing is installed; a second run does nothing.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git ccache ninja-build lld
  libsdl2-dev libsdl2-mixer-dev
  libgles-dev libegl-dev libgl1-mesa-dri
  libpng-dev libjpeg-dev libwebp-dev libfreetype-dev fonts-wqy-microhei
  libluajit-5.1-dev
  libprotobuf-dev protobuf-compiler
  libcurl4-openssl-dev libxml2-dev libtinyxml2-dev zlib1g-dev libssl-dev
  libwebsockets-dev nlohmann-json3-dev
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev python3
  libgtest-dev libgmock-dev libbenchmark-dev libboost-graph-dev
  libasio-dev libcli11-dev
  clang libclang-rt-dev
  xdg-utils python3 python3-pil iproute2
)

# One query for the whole list: a query per package cost every start a few seconds.
installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${PACKAGES[@]}" 2>/dev/null |
  awk '$2 == "install" && $3 == "ok" && $4 == "installed" { print $1 }' || true)
missing=()
for p in "${PACKAGES[@]}"; do
  grep -qxF "$p" <<< "$installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
