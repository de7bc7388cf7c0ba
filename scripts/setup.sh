#!/usr/bin/env bash
# Installs, only when missing, the Debian packages the build, the program and the tests need.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  python3-dbf python3-dbfread libshp-dev
  clang libclang-rt-14-dev
  xvfb xauth
  fonts-liberation2 poppler-utils qpdf
  locales libxml2-utils libi18n-charset-perl libxml2-dev
  libquazip1-qt6-dev
  qt6-webengine-dev
  libcurl4-openssl-dev python3-aiosmtpd
  strace iproute2 util-linux
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
