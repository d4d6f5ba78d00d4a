#!/bin/bash
# Time from launch to the window on screen: the game's title screen against a
# minimal Qt window with one label, measured side by side under one Xvfb.
# Usage: bench/startup.sh BUILD_DIR [ROUNDS]
set -u
BUILD=$1
ROUNDS=${2:-15}
source "$(dirname "$0")/../tests/realwindow/game-session.sh"

start_xvfb
make_program_folder "$BUILD"

# Milliseconds from launch until a visible window named $2 exists.
time_to_window() {
    local program=$1 name=$2 start end pid
    start=$(date +%s%N)
    QT_QPA_PLATFORM=xcb "$program" >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --name "^$name\$" >/dev/null 2>&1; do
        sleep 0.002
    done
    end=$(date +%s%N)
    kill "$pid"
    wait "$pid" 2>/dev/null
    echo $(((end - start) / 1000000))
}

median() {
    sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'
}

for _ in $(seq "$ROUNDS"); do
    time_to_window "$PROGRAM_DIR/zumonappa" "ズモナッパ" >>"$SESSION_DIR/game.ms"
    time_to_window "$BUILD/bench/minimal_window" "minimal" >>"$SESSION_DIR/minimal.ms"
done
game=$(median <"$SESSION_DIR/game.ms")
minimal=$(median <"$SESSION_DIR/minimal.ms")
echo "title screen on screen: median ${game} ms over $ROUNDS launches"
echo "minimal Qt window:      median ${minimal} ms"
awk -v g="$game" -v m="$minimal" 'BEGIN {printf "ratio: %.2f (target at most 1.5)\n", g / m}'
