#!/bin/sh
# Installs the Debian 12 packages the game needs to build and play, nothing
# more: scripts/install-test-packages.sh adds what the tests use.
set -e
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends \
  cmake g++ make pkg-config \
  qt6-base-dev qt6-base-private-dev libfontconfig-dev qt6-qpa-plugins qt6-wayland qt6-translations-l10n libgl-dev \
  libpulse-dev libfluidsynth-dev timgm6mb-soundfont \
  fonts-ipafont-gothic fonts-dejavu-core
