#!/bin/bash
# Starts the built program in a real window and checks the title screen,
# then the first board with its ten buttons and the sound of a press.
# Usage: start-to-board.sh BUILD_DIR
source "$(dirname "$0")/game-session.sh"
BUILD=$1

start_xvfb
make_program_folder "$BUILD"
start_sound_server
start_game
window=$(wait_for_window "ズモナッパ" 10) || fail "the main window did not appear"

screenshot "$window" "$SESSION_DIR/title.png"
top=$(menu_height "$SESSION_DIR/title.png")
[ "$(identify -format '%w' "$SESSION_DIR/title.png")" -eq 506 ] || fail "the client area is not 506 wide"
title_credit=$(pixel_at "$SESSION_DIR/title.png" 450 $((top + 350)))
is_black "$title_credit" && fail "no credit picture on the title screen"
# The start tick comes about two seconds after launch; a busy machine may be slower.
wait_for_light "$window" 1 "$(($(button_left 9) + 6)) $(($(button_top 9) + 6))" 20 || fail "no board"
screenshot "$window" "$SESSION_DIR/board.png"
expect_ten_buttons "$SESSION_DIR/board.png" 1
is_black "$(pixel_at "$SESSION_DIR/board.png" 450 $((top + 350)))" || fail "the credit picture is still shown"
is_black "$(pixel_at "$SESSION_DIR/board.png" 430 $((top + 250)))" || fail "something is drawn under the buttons"
# With no song and nothing pressed, the sound libraries are not even loaded.
has_sound_stream && fail "an audio output was opened before anything could sound"
[ -n "${SCREENSHOT_OUT:-}" ] && cp "$SESSION_DIR/board.png" "$SCREENSHOT_OUT"

xdotool windowfocus --sync "$window"
xdotool key alt+g
sleep 0.5
xdotool key e
wait_for_exit 10 || fail "the game did not end after 終了"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"

# Pressing the buttons in turn ends the board with a sound: the missile's
# whistle at the hit, or the bell once the nine safe ones are gone.
start_game
window=$(wait_for_window "ズモナッパ" 10) || fail "the main window did not appear again"
wait_for_light "$window" 1 "$(($(button_left 9) + 6)) $(($(button_top 9) + 6))" 20 || fail "no board the second time"
for index in 0 1 2 3 4 5 6 7 8 9; do
    xdotool mousemove --window "$window" $(($(button_left "$index") + 20)) $((top + $(button_top "$index") + 20)) click 1
    sleep 0.1
done
sleep 1
[ "$(loudest_sample "$MIX")" -gt 1000 ] || fail "the end of the board was not heard"
echo "1 passed, 0 failed"
