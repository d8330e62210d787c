#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian 12 packages the build needs ("run") or the build and
# the tests need ("test"). Installs only what is missing.
set -euo pipefail

RUN_PACKAGES=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-svg-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libpulse-dev libqt6sql6-sqlite libxcb1-dev
    libmpg123-dev lame libmp3lame-dev libgif-dev
    libespeak-ng-dev espeak-ng-data
    fonts-liberation2 fonts-urw-base35
    fonts-dejavu-core fonts-wqy-microhei fonts-noto-color-emoji
    pulseaudio-utils
)
TEST_PACKAGES=(
    pulseaudio pipewire pipewire-pulse wireplumber dbus-user-session
    cups cups-client cups-filters poppler-utils
    clang libclang-rt-14-dev clang-format-14
    appstream desktop-file-utils dpkg-dev file strace lintian man-db sox
    ninja-build ccache python3
    xvfb x11-utils openbox icewm weston xwayland qt6-wayland
)

packages=("${RUN_PACKAGES[@]}")
if [ "${1:-run}" = test ]; then
    packages+=("${TEST_PACKAGES[@]}")
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi
echo "setup: installing ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
