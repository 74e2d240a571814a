#!/usr/bin/env bash
# Installs every Debian package the build and the tests need. Does nothing when all are present,
# so CI pays for this step only on a fresh machine.
# Usage: scripts/install-deps.sh [--screenshots]   (--screenshots: the screenshot tools too)
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config git mold time
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  nlohmann-json3-dev libsqlite3-dev libssl-dev libexpat1-dev libsecret-1-dev libusb-1.0-0-dev
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qml6-module-qtquick qml6-module-qtquick-controls
  qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qtqml-workerscript
  qml6-module-qtquick-templates qml6-module-qtqml qt6-svg-dev qml6-module-qtquick-shapes
  qml6-module-qt5compat-graphicaleffects libheif-dev libjpeg-dev
  qcoro-qt6-dev libgl-dev locales libqrencode-dev libicu-dev
  xvfb xauth x11-utils dbus dbus-x11 gnome-keyring libxml2-utils
  gpsbabel python3-gpxpy sqlite3 nodejs
  fonts-noto-color-emoji qt6-websockets-dev qt6-multimedia-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  python3-dbusmock python3-dbus qt6-connectivity-dev libsdl2-dev
  clang-14 libclang-rt-14-dev clang-format-14 qt6-declarative-dev-tools
  libarchive-dev zlib1g-dev libvulkan-dev mesa-vulkan-drivers vulkan-validationlayers vulkan-tools libshaderc-dev libpng-dev libastcenc-dev glslang-tools liblzma-dev xz-utils
)

# A comma-decimal locale lets the tests prove that machine formats ignore the process locale.
ensure_test_locale() {
  if locale -a 2>/dev/null | grep -i '^de_DE\.utf-\?8$' >/dev/null; then return 0; fi
  [ -f /etc/locale.gen ] || return 0
  $SUDO sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
}

# scripts/make-screenshots.sh drives the app under Xvfb, grabs its window and shrinks the pictures:
# only on request, as no test needs them.
if [ "${1:-}" = "--screenshots" ]; then
  packages+=(xdotool imagemagick pngquant curl)
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
ensure_test_locale

# The FIT export is checked by two independent npm decoders (testdata/fit/package-lock.json).
# Debian's nodejs comes without npm; a nodejs package that carries its own npm needs nothing more.
ensure_fit_decoders() {
  local dir
  dir="$(cd "$(dirname "$0")/.." && pwd)/testdata/fit"
  [ -d "$dir/node_modules/@garmin/fitsdk" ] && [ -d "$dir/node_modules/fit-file-parser" ] && return 0
  if ! command -v npm >/dev/null 2>&1; then
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -q
    $SUDO apt-get install -y -q --no-install-recommends npm
  fi
  echo "Installing the FIT decoders in $dir"
  (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
}
ensure_fit_decoders
