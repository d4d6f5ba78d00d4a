#!/bin/bash
# Plays a whole board with the keyboard alone: the resume prompt answered
# with Return, digits pressed in turn until a hit or a clear, then Return for
# the end-of-board button, and the stage that follows saved at the close.
# Once the prompt has closed, nothing but the game itself gives the keyboard
# back to the board: Xvfb has no window manager to do it.
# Usage: keyboard-play.sh BUILD_DIR
source "$(dirname "$0")/game-session.sh"
BUILD=$1

record_bytes() {
    od -An -tx1 "$PROGRAM_DIR/data/record.dat" | tr -s ' ' | sed 's/^ //;s/ $//'
}

# Whether number button $2 (0 to 9) of window $1 is still drawn.
button_shown() {
    local shot="$SESSION_DIR/button.png"
    screenshot "$1" "$shot"
    is_light "$(client_pixel "$shot" 1 $(($(button_left "$2") + 6)) $(($(button_top "$2") + 6)))" 150
}

# Waits up to $3 seconds for the end-of-board button of window $1 to be
# shown ($2 = yes) or gone ($2 = no).
wait_for_end_of_board_button() {
    local shot="$SESSION_DIR/end.png" shown
    for _ in $(seq $(($3 * 4))); do
        screenshot "$1" "$shot"
        if is_light "$(client_pixel "$shot" 1 390 310)" 150; then shown=yes; else shown=no; fi
        [ "$shown" = "$2" ] && return 0
        sleep 0.25
    done
    return 1
}

start_xvfb
make_program_folder "$BUILD"
printf '\003\000\000\000' >"$PROGRAM_DIR/data/record.dat"
start_game
window=$(wait_for_window "ズモナッパ" 10) || fail "the main window did not appear"
# A window manager gives a new window the keyboard; Xvfb has none.
xdotool windowfocus --sync "$window"
answer_prompt Return "resume at the start tick"
wait_for_light "$window" 1 "$(($(button_left 9) + 6)) $(($(button_top 9) + 6))" 20 || fail "no board"

# Stage 3: digits 1, 2, ... until a pressed button stays (a hit) or the
# seven safe ones are gone (a clear).
keys=(1 2 3 4 5 6 7 8 9 0)
gone=0
outcome=
for index in 0 1 2 3 4 5 6 7 8 9; do
    xdotool key "${keys[$index]}"
    sleep 0.3
    if button_shown "$window" "$index"; then
        outcome=loss
        break
    fi
    gone=$((gone + 1))
    if [ "$gone" -eq 7 ]; then
        outcome=clear
        break
    fi
done
[ -n "$outcome" ] || fail "no digit key pressed its button"
echo "the board ended in a $outcome after $gone safe buttons"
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
