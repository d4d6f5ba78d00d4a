#!/bin/bash
# The built program beside a sound module that is none: one cut short, as an
# interrupted copy leaves it, and a FIFO of its name. The first keys start
# the module's load and may ask for a sound; either way the game plays on in
# silence, its window answers and 終了 ends it, with no crash and no wait.
# Usage: odd-module.sh BUILD_DIR
source "$(dirname "$0")/game-session.sh"
BUILD=$1

start_xvfb
make_program_folder "$BUILD"
start_sound_server
module=$PROGRAM_DIR/zumonappa-audio.so
for kind in truncated fifo; do
    rm -f "$module"
    case $kind in
        truncated) head -c 16384 "$BUILD/zumonappa-audio.so" >"$module" ;;
        fifo) mkfifo "$module" ;;
    esac
    start_game
    window=$(wait_for_window "ズモナッパ" 10) || fail "$kind module: the main window did not appear"
    xdotool windowfocus --sync "$window"
    wait_for_light "$window" 1 "$(($(button_left 9) + 6)) $(($(button_top 9) + 6))" 20 ||
        fail "$kind module: no board"
    # Five of stage 1's buttons: a hit among them sounds, and the board
    # cannot be cleared, so the close asks nothing.
    for key in 1 2 3 4 5; do
        xdotool key "$key"
        sleep 0.3
    done
    sleep 4  # a missile runs its course
    has_sound_stream && fail "$kind module: a sound output was opened"
    # After a hit, もう一度 deals stage 1 again: the game menu waits for a
    # board in play. On a board still in play the key does nothing.
    xdotool key Return
    sleep 1
    close_from_the_menu "$window"
    wait_for_exit 10 || fail "$kind module: the game did not end after 終了"
    [ "$EXIT_CODE" -eq 0 ] || fail "$kind module: exit code $EXIT_CODE"
done
echo "1 passed, 0 failed"
