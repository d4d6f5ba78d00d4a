#!/bin/sh
# The long soak: random play on the real window, checking the board and the
# records after every event and what is alive at 10, 100, 1000 ... deals.
# It runs twice: under AddressSanitizer and UndefinedBehaviorSanitizer (leak
# detection on), then in a plain build, where the resident size after 10000
# deals must stay within a few percent of that after 1000.
#
#   tests/reliability/soak.sh [events] [seed]      (300000 and 1 by default)
#
# Builds into build-asan and build (or $ZUMONAPPA_ASAN_BUILD and
# $ZUMONAPPA_BUILD) when needed; 300000 events deal about 13000 boards.
set -eu

events=${1:-300000}
seed=${2:-1}
root=$(cd "$(dirname "$0")/../.." && pwd)
asan_build=${ZUMONAPPA_ASAN_BUILD:-$root/build-asan}
plain_build=${ZUMONAPPA_BUILD:-$root/build}

build_soak() {
  if [ ! -f "$1/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$1" -DZUMONAPPA_BENCHMARKS=OFF "$2"
  fi
  nice cmake --build "$1" --target reliability_tests -j2
}

run_soak() {
  QT_QPA_PLATFORM=offscreen \
  ZUMONAPPA_SOAK_EVENTS=$events ZUMONAPPA_SOAK_SEED=$seed \
    nice "$1/tests/reliability/reliability_tests" --gtest_filter='SoakTest.*'
}

build_soak "$asan_build" -DZUMONAPPA_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 run_soak "$asan_build"

build_soak "$plain_build" -DZUMONAPPA_SANITIZE=OFF
run_soak "$plain_build"
