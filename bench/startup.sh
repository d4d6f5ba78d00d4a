#!/bin/bash
# Start-up of the game against a minimal Qt window with one label, launched in
# turn under one Xvfb: launch to the window mapped, launch to its first
# content (the title screen drawn), and the resident size once at rest (the
# board dealt and waiting, no song), each as a median and as a ratio to the
# minimal window's. The game's window shape alone (its size, menus and
# buttons, nothing of the game) is launched in turn too, to show what the
# shape itself takes.
# Usage: bench/startup.sh BUILD_DIR [ROUNDS] [REST_SECONDS]
# Targets: mapped at most 1.1x, first content at most 1.15x, resident at most 1.1x.
set -u
BUILD=$1
ROUNDS=${2:-15}
REST=${3:-5}
source "$(dirname "$0")/../tests/realwindow/game-session.sh"

start_xvfb
make_program_folder "$BUILD"
rm -f "$PROGRAM_DIR/data/record.dat" "$PROGRAM_DIR/data/record.txt"

# Appends "MAPPED_MS CONTENT_MS RESIDENT_KIB" of one launch of $2 to file $1.
measure() {
    QT_QPA_PLATFORM=xcb "$BUILD/bench/launch_to_content" "$REST" "$2" >>"$1" ||
        fail "could not time $2"
}

median() {
    sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'
}

column_median() {
    awk -v c="$2" '{print $c}' "$1" | median
}

for _ in $(seq "$ROUNDS"); do
    measure "$SESSION_DIR/game.runs" "$PROGRAM_DIR/zumonappa"
    measure "$SESSION_DIR/minimal.runs" "$BUILD/bench/minimal_window"
    measure "$SESSION_DIR/shape.runs" "$BUILD/bench/window_shape"
done

# One line: what, the game's median (or that of $5's runs), the minimal
# window's, their ratio, the spread of the round-by-round ratios (lower to
# upper quartile) and the target.
report() {
    local what=$1 column=$2 unit=$3 target=$4 runs=$SESSION_DIR/${5:-game}.runs game minimal spread
    game=$(column_median "$runs" "$column")
    minimal=$(column_median "$SESSION_DIR/minimal.runs" "$column")
    spread=$(paste "$runs" "$SESSION_DIR/minimal.runs" |
        awk -v c="$column" -v n=3 '{print $c / $(c + n)}' | sort -n |
        awk '{a[NR]=$1} END {printf "%.2f-%.2f", a[int((NR + 3) / 4)], a[int((3 * NR + 3) / 4)]}')
    awk -v w="$what" -v g="$game" -v m="$minimal" -v u="$unit" -v s="$spread" -v t="$target" 'BEGIN {
        printf "%-24s %9s %s against %9s %s: %.2fx (rounds %sx%s)\n", w, g, u, m, u, g / m, s,
            t == "" ? "" : "; target at most " t "x" }'
}

echo "medians over $ROUNDS launches of each, in turn:"
report "launch to mapped" 1 ms 1.1
report "launch to first content" 2 ms 1.15
report "resident at rest" 3 KiB 1.1
echo "the window's shape alone, against the same minimal window:"
report "launch to mapped" 1 ms "" shape
report "launch to first content" 2 ms "" shape
report "resident at rest" 3 KiB "" shape
