#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
# Idempotent: packages already installed are skipped.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config git
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev
  qt6-webengine-dev qt6-webengine-dev-tools libqt6webenginecore6-bin
  qt6-httpserver-dev qt6-websockets-dev
  # lrelease and its CMake functions build the Greek texts of Qt's own dialogs.
  qt6-l10n-tools qt6-tools-dev
  libpoppler-qt6-dev qpdf
  libxlsxwriter-dev zlib1g-dev unzip
  libsodium-dev
  qtkeychain-qt6-dev gnome-keyring dbus dbus-x11 libsecret-tools
  libbenchmark-dev
  clang libclang-rt-14-dev llvm-14 clang-format
  fonts-dejavu-core fonts-liberation xdg-utils
  qt6-qpa-plugins libgl1 libegl1
  # The Debian package: its icons rendered from SVG, and the checks of what it installs.
  librsvg2-bin desktop-file-utils appstream lintian
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
