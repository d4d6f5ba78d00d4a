#!/bin/sh
# The long soak: random play on the real window under AddressSanitizer and
# UndefinedBehaviorSanitizer (leak detection on), checking the board and the
# records after every event and the live objects at 10, 100, 1000 ... deals.
#
#   tests/reliability/soak.sh [events] [seed]      (300000 and 1 by default)
#
# Builds into build-asan (or $ZUMONAPPA_ASAN_BUILD) when needed.
set -eu

events=${1:-300000}
seed=${2:-1}
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${ZUMONAPPA_ASAN_BUILD:-$root/build-asan}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DZUMONAPPA_SANITIZE=ON -DZUMONAPPA_BENCHMARKS=OFF
fi
nice cmake --build "$build" --target reliability_tests -j2

QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
ZUMONAPPA_SOAK_EVENTS=$events ZUMONAPPA_SOAK_SEED=$seed \
  nice "$build/tests/reliability/reliability_tests" --gtest_filter='SoakTest.*'
