#!/bin/bash
# Plays by keys as a blind player does, going by what Orca, Debian's screen
# reader, speaks with no exploring: the stage at the deal, then digit after
# digit whether the button was safe and how many are left, until a hit or the
# clear, and then how the board ended.
# Usage: screen-reader-speech.sh BUILD_DIR
source "$(dirname "$0")/screen-reader-session.sh"
in_own_dbus_session "$@"
source "$(dirname "$0")/game-session.sh"
trap 'end_screen_reader; end_accessibility_bus; end_session' EXIT
BUILD=$1
export LANG=C.UTF-8 LC_ALL=C.UTF-8

start_xvfb
start_accessibility_bus
start_screen_reader
make_program_folder "$BUILD"
rm -f "$PROGRAM_DIR/data/record.dat"  # no resume prompt: stage 1
start_game
window=$(wait_for_window "ズモナッパ" 10) || fail "the main window did not appear"
# A window manager gives a new window the keyboard; Xvfb has none.
xdotool windowfocus --sync "$window"
expect_spoken "ステージ 1、残り 9" "the stage at the deal"

# Stage 1 hides one hit among ten buttons. A board lost at its first press
# is dealt again until a press is safe.
keys=(1 2 3 4 5 6 7 8 9 0)
for _ in 1 2 3 4 5 6 7 8; do
    safe=0
    outcome=clear
    for index in 0 1 2 3 4 5 6 7 8 9; do
        heard=$(spoken_count)
        xdotool key "${keys[$index]}"
        expect_spoken "ボタン $((index + 1)) は" "what became of button $((index + 1))" "$heard"
        if spoken_since "$heard" | grep -qF "ボタン $((index + 1)) は当たり"; then
            outcome=loss
            break
        fi
        safe=$((safe + 1))
        [ "$safe" -eq 9 ] && break
        expect_spoken "残り $((9 - safe))" "the safe buttons left" "$heard"
    done
    if [ "$outcome" = clear ]; then
        expect_spoken "次はステージ 2 です" "what follows the clear, as the end-of-board button takes the focus" "$heard"
        clears=$(spoken_since "$heard" | grep -c "ステージ 1 クリア")
        [ "$clears" -eq 1 ] || fail "the clear was spoken $clears times:
$(spoken_since "$heard" | sed 's/^/  /')"
    else
        expect_spoken "ゲームオーバー" "the game over" "$heard"
    fi
    [ "$safe" -gt 0 ] && break
    heard=$(spoken_count)
    xdotool key Return
    expect_spoken "ステージ 1、残り 9" "the stage at the deal again" "$heard"
done
[ "$safe" -gt 0 ] || fail "no safe press in eight boards"
echo "the board ended in a $outcome after $safe safe buttons"
[ -n "${SPOKEN_LINES_OUT:-}" ] && spoken_lines >"$SPOKEN_LINES_OUT"
echo "1 passed, 0 failed"
