#!/bin/bash
# Plays a board by keys while Orca, Debian's screen reader, listens, and
# finds among what it spoke, with no exploring by the player: the stage at
# the deal, the safe buttons left after a press and the end of the board.
# Usage: screen-reader-speech.sh BUILD_DIR
source "$(dirname "$0")/screen-reader-session.sh"
in_own_dbus_session "$@"
source "$(dirname "$0")/game-session.sh"
trap 'end_screen_reader; end_accessibility_bus; end_session' EXIT
BUILD=$1
export LANG=C.UTF-8 LC_ALL=C.UTF-8

# Fails unless Orca speaks a line holding $1 within 10 seconds; $2 says
# what it is.
expect_spoken() {
    wait_for_speech "$1" 10 ||
        fail "Orca did not speak $2 (\"$1\"). It spoke:
$(spoken_lines | sed 's/^/  /')"
}

start_xvfb
start_accessibility_bus
start_screen_reader
make_program_folder "$BUILD"
rm -f "$PROGRAM_DIR/data/record.dat"  # no resume prompt: stage 1
start_game
window=$(wait_for_window "ズモナッパ" 10) || fail "the main window did not appear"
# A window manager gives a new window the keyboard; Xvfb has none.
xdotool windowfocus --sync "$window"
wait_for_light "$window" 1 "$(($(button_left 9) + 6)) $(($(button_top 9) + 6))" 20 || fail "no board"

# Stage 1 has nine safe buttons. A board lost at its first press is dealt
# again until a press is safe.
for _ in 1 2 3 4 5 6 7 8; do
    play_board_by_digits "$window" 9 || fail "no digit key pressed its button"
    wait_for_end_of_board_button "$window" yes 15 || fail "no end-of-board button after the $OUTCOME"
    [ "$SAFE_PRESSES" -gt 0 ] && break
    xdotool key Return
    wait_for_end_of_board_button "$window" no 5 || fail "Return did not deal again"
done
[ "$SAFE_PRESSES" -gt 0 ] || fail "no safe press in eight boards"
echo "the board ended in a $OUTCOME after $SAFE_PRESSES safe buttons"
expect_spoken "ステージ 1" "the stage at the deal"
expect_spoken "残り 8" "the safe buttons left after the first safe press"
if [ "$OUTCOME" = clear ]; then
    expect_spoken "クリア" "the clear"
else
    expect_spoken "ゲームオーバー" "the game over"
fi
[ -n "${SPOKEN_LINES_OUT:-}" ] && spoken_lines >"$SPOKEN_LINES_OUT"
echo "1 passed, 0 failed"
