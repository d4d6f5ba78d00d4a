#!/bin/sh
# Installs every Debian 12 package the game needs to build, run and test.
set -e
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends \
  cmake g++ make pkg-config \
  qt6-base-dev qt6-qpa-plugins qt6-wayland libgl-dev \
  libpulse-dev libfluidsynth-dev timgm6mb-soundfont fluidsynth pulseaudio pulseaudio-utils \
  fonts-ipafont-gothic fonts-dejavu-core \
  libgtest-dev libbenchmark-dev \
  xvfb xdotool imagemagick x11-utils dbus-daemon at-spi2-core libglib2.0-bin \
  desktop-file-utils appstream \
  clang libclang-rt-14-dev \
  lintian dpkg-dev file qt6-translations-l10n \
  orca locales
# The screen reader's own words in Japanese, as a Japanese player hears them.
if ! locale -a | grep -qx 'ja_JP.utf8'; then
  $SUDO sed -i 's/^# *\(ja_JP.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  $SUDO locale-gen
fi
