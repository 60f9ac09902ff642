#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, when
# any of them is missing. Safe to run again.
set -euo pipefail
packages=(
  cmake make g++ clang libclang-rt-dev libgtest-dev zlib1g-dev pkgconf libfreetype-dev
  g++-mingw-w64-i686 g++-mingw-w64-x86-64 libz-mingw-w64-dev binutils-mingw-w64
  wine64 fonts-wine xvfb x11-apps imagemagick python3
  zip unzip p7zip-full libarchive-tools time libinih-dev
  libgnutls30 openssl osslsigncode wixl curl chromium
  fuse3 python3-fusepy xorriso libmsi-dev libglib2.0-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd=sudo
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
