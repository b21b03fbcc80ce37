#!/usr/bin/env bash
# Installs the Debian packages the build, the demo, the tests and the fuzz targets need;
# with --list, prints them instead.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev libxcb1-dev libqt6sql6-sqlite libqt6sql6-odbc qt6-translations-l10n
  unixodbc-dev tdsodbc libsqlite3-dev sqlite3
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils unrtf
  # The report's font (Arial's metrics), and the families that stand in the tests for machines whose
  # "Arial" resolves to another face.
  fonts-liberation fonts-dejavu-core fonts-dejavu-extra fonts-urw-base35
  libxlsxwriter-dev python3-openpyxl libzip-dev python3-docx
  libreoffice-dev libreoffice-writer-nogui libreoffice-calc-nogui
  clang libclang-rt-dev clang-format
  xvfb openbox x11-utils xdotool libx11-dev util-linux
)

if [ "${1:-}" = "--list" ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
