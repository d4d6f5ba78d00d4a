#!/bin/bash
# CPU of the whole game at rest: no song, the first board dealt and waiting.
# Target: under 0.5 % of one core.
# Usage: bench/idle_cpu.sh BUILD_DIR [SECONDS]
set -u
BUILD=$1
SECONDS_MEASURED=${2:-30}
source "$(dirname "$0")/../tests/realwindow/game-session.sh"

start_xvfb
make_program_folder "$BUILD"
start_game
window=$(wait_for_window "ズモナッパ" 10) || fail "the main window did not appear"
wait_for_light "$window" 1 "$(($(button_left 9) + 6)) $(($(button_top 9) + 6))" 20 || fail "no board"

ticks() { awk '{ print $14 + $15 }' "/proc/$GAME_PID/stat"; }
before=$(ticks)
sleep "$SECONDS_MEASURED"
after=$(ticks)
awk -v t="$((after - before))" -v hz="$(getconf CLK_TCK)" -v s="$SECONDS_MEASURED" \
    'BEGIN { printf "idle CPU, board waiting, no song: %.2f %% of one core over %d s\n", 100 * t / hz / s, s }'
