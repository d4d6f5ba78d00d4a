#!/bin/bash
# Started with no display to reach: one message to the player on standard
# error, in Japanese and English, and exit code 1 (no abort, no core dump).
# Usage: no-display.sh BUILD_DIR
source "$(dirname "$0")/game-session.sh"
BUILD=$1

# $1: the case, for the failure message; the rest: the environment it adds.
expect_clear_exit() {
    local case=$1 code
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "$@" \
        "$PROGRAM_DIR/zumonappa" >"$SESSION_DIR/game.log" 2>"$SESSION_DIR/errors"
    code=$?
    [ "$code" -eq 1 ] || fail "$case: exit code $code: $(cat "$SESSION_DIR/errors")"
    grep -q "画面に接続できない" "$SESSION_DIR/errors" || fail "$case: no message in Japanese: $(cat "$SESSION_DIR/errors")"
    grep -q "no display could be reached" "$SESSION_DIR/errors" || fail "$case: no message in English"
    [ "$(wc -l <"$SESSION_DIR/errors")" -eq 2 ] || fail "$case: more than the message: $(cat "$SESSION_DIR/errors")"
}

make_program_folder "$BUILD"
expect_clear_exit "no DISPLAY"
mkdir -m 700 "$SESSION_DIR/runtime"
expect_clear_exit "Wayland without a compositor" QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR="$SESSION_DIR/runtime"
echo "1 passed, 0 failed"
