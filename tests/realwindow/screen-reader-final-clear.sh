#!/bin/bash
# Resumes a saved stage 9 and plays it by keys as a blind player does, going
# by what Orca speaks, until the final clear: its press is spoken at once, and
# neither it nor anything after it is lost behind buttons that go.
# Usage: screen-reader-final-clear.sh BUILD_DIR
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
printf '\011\000\000\000' >"$PROGRAM_DIR/data/record.dat"
start_game
window=$(wait_for_window "ズモナッパ" 10) || fail "the main window did not appear"
answer_prompt Return "resume stage 9"
expect_spoken "ステージ 9、残り 1" "the stage at the deal"
# The keyboard back to the window once the prompt has gone; Xvfb has no
# window manager to give it.
sleep 1
xdotool windowfocus --sync "$window"

# Stage 9 hides nine hits among ten buttons: a board is lost and dealt again
# until a first press is safe, trying the buttons in turn.
keys=(1 2 3 4 5 6 7 8 9 0)
cleared=
for attempt in $(seq 0 59); do
    index=$((attempt % 10))
    # The deal's words and the focus on ボタン 1 may still be on their way.
    wait_for_quiet 1 10 || fail "Orca did not fall quiet after the deal"
    heard=$(spoken_count)
    xdotool key "${keys[$index]}"
    expect_spoken "ボタン $((index + 1)) は" "what became of button $((index + 1))" "$heard"
    if spoken_since "$heard" | grep -qF "ボタン $((index + 1)) はセーフ。全ステージクリア！"; then
        cleared=$heard
        break
    fi
    expect_spoken "ゲームオーバー" "the game over" "$heard"
    heard=$(spoken_count)
    xdotool key Return
    expect_spoken "ステージ 9、残り 1" "the stage at the deal again" "$heard"
done
[ -n "$cleared" ] || fail "no safe first press in 60 boards"

expect_spoken "今日は大吉！！" "the fortune, as the end-of-board button takes the focus" "$cleared"
after_press=$(spoken_since "$cleared")
first=$(printf '%s\n' "$after_press" | head -n 1)
case $first in
*"はセーフ。全ステージクリア！"*) ;;
*) fail "the final clear's press was not the first thing spoken after it: \"$first\"" ;;
esac
if printf '%s\n' "$after_press" | grep -q "ボタン [0-9]* プッシュボタン\|ボタン [0-9]*$"; then
    fail "the focus walked through the buttons that went:
$(printf '%s\n' "$after_press" | sed 's/^/  /')"
fi
clears=$(printf '%s\n' "$after_press" | grep -c "全ステージクリア")
[ "$clears" -eq 1 ] || fail "the clear was spoken $clears times:
$(printf '%s\n' "$after_press" | sed 's/^/  /')"
[ -n "${SPOKEN_LINES_OUT:-}" ] && spoken_lines >"$SPOKEN_LINES_OUT"
echo "1 passed, 0 failed"
