#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Tarvix need, and only
# those that are missing. Every other script sources or calls this first.
set -euo pipefail

packages=(
  # toolchain and test tools
  build-essential cmake pkg-config git
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  # engine: window, images, text, sound, storage, network
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libx11-dev
  libsqlite3-dev libcurl4-openssl-dev
  # game: physics and stored documents
  libbox2d-dev rapidjson-dev
  # artwork generation (build time) and the fonts it copies
  libcairo2-dev libmp3lame-dev fonts-dejavu-core fonts-dejavu-extra
  fonts-freefont-ttf fonts-urw-base35
  # tests: loopback HTTP server, the JVM bridge, a display for end-to-end runs
  libcpp-httplib-dev default-jdk-headless xvfb xauth xdotool x11-apps x11-utils python3
  # fuzz targets: clang and its libFuzzer and sanitizer runtimes
  clang libclang-rt-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "setup: missing packages; run this and try again:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq >/dev/null
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "setup: installed ${missing[*]}"
