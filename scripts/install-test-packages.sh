#!/bin/sh
# Installs what the game needs to build and play, then what its tests and
# benchmarks use: GoogleTest and Google Benchmark; Xvfb, xdotool and
# ImageMagick for the real-window tests, Xlib for the start-up benchmark; a private D-Bus, the accessibility
# bus and Orca (speaking Japanese) for the screen reader's; PulseAudio for
# the tests that listen at a sound server; the desktop-file, metainfo and
# package checkers; clang for the fuzz targets; FluidSynth's own player for
# the song benchmark.
set -e
cd "$(dirname "$0")"
./install-packages.sh
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends \
  libgtest-dev libbenchmark-dev \
  xvfb xdotool imagemagick libx11-dev \
  dbus-daemon at-spi2-core libglib2.0-bin orca locales \
  pulseaudio pulseaudio-utils \
  desktop-file-utils appstream lintian dpkg-dev file \
  clang libclang-rt-14-dev \
  fluidsynth
# The screen reader's own words in Japanese, as a Japanese player hears them.
if ! locale -a | grep -qx 'ja_JP.utf8'; then
  $SUDO sed -i 's/^# *\(ja_JP.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  $SUDO locale-gen
fi
