#!/bin/bash
# Plays a whole board with the keyboard alone: the resume prompt answered
# with Return, digits pressed in turn until a hit or a clear, then Return for
# the end-of-board button, and the stage that follows saved at the close.
# Once the prompt has closed, nothing but the game itself gives the keyboard
# back to the board: Xvfb has no window manager to do it.
# Usage: keyboard-play.sh BUILD_DIR
source "$(dirname "$0")/game-session.sh"
BUILD=$1

start_xvfb
make_program_folder "$BUILD"
printf '\003\000\000\000' >"$PROGRAM_DIR/data/record.dat"
start_game
window=$(wait_for_window "ズモナッパ" 10) || fail "the main window did not appear"
# A window manager gives a new window the keyboard; Xvfb has none.
xdotool windowfocus --sync "$window"
answer_prompt Return "resume at the start tick"
wait_for_light "$window" 1 "$(($(button_left 9) + 6)) $(($(button_top 9) + 6))" 20 || fail "no board"

# Stage 3: seven safe buttons.
play_board_by_digits "$window" 7 || fail "no digit key pressed its button"
outcome=$OUTCOME
echo "the board ended in a $outcome after $SAFE_PRESSES safe buttons"
wait_for_end_of_board_button "$window" yes 15 || fail "no end-of-board button after the $outcome"

xdotool key Return
wait_for_end_of_board_button "$window" no 5 || fail "Return did not press the end-of-board button"
screenshot "$window" "$SESSION_DIR/dealt.png"
expect_ten_buttons "$SESSION_DIR/dealt.png" 1

# A retry deals stage 3 again and a clear deals stage 4: the save shows which.
close_from_the_menu "$window"
answer_prompt Return "save at the close"
wait_for_exit 10 || fail "the game did not end"
expected=$([ "$outcome" = clear ] && echo "04 00 00 00" || echo "03 00 00 00")
[ "$(record_bytes)" = "$expected" ] || fail "after the $outcome the record holds $(record_bytes), not $expected"
echo "1 passed, 0 failed"
