#!/usr/bin/env bash
# Installs the Debian packages Glazely needs to build, test and run.
# Idempotent: when everything is present it only runs one dpkg query.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git ccache
  libsdl2-dev libsdl2-mixer-dev libvorbis-dev
  libepoxy-dev libegl-dev libgles-dev libgl-dev libegl-mesa0 libgl1-mesa-dri
  xvfb xauth
  libglm-dev libpugixml-dev nlohmann-json3-dev libsqlite3-dev
  libcurl4-openssl-dev libcpp-httplib-dev
  postgresql libpq-dev
  libpng-dev libturbojpeg0-dev libjpeg-turbo-progs pngcheck
  libzip-dev libssl-dev uuid-dev
  libfreetype-dev libfribidi-dev libharfbuzz-dev
  fonts-noto-core fonts-droid-fallback
  libimgui-dev libtinygltf-dev libstb-dev
  libcairo2-dev librsvg2-dev
  libspdlog-dev libfmt-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev
  python3 unzip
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

echo "deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq || true
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
