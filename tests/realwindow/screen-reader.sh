#!/bin/bash
# Reads the built game in a real window as a screen reader does, over the
# accessibility bus, on a system that speaks English: the application's name
# and the board in Japanese, labels with nothing to do, a key press that
# changes what it says, and the song dialog in Qt's own Japanese words.
# Usage: screen-reader.sh BUILD_DIR
source "$(dirname "$0")/screen-reader-session.sh"
in_own_dbus_session "$@"
source "$(dirname "$0")/game-session.sh"
trap 'end_accessibility_bus; end_session' EXIT
BUILD=$1
# The system speaks English; the game speaks Japanese all the same.
export LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE=en

# Fails unless the screen reader's view $1 holds an object of role $2 and
# name $3, and, if given, description $4.
expect_seen() {
    awk -F'\t' -v role="$2" -v name="$3" -v description="${4-}" -v any="${4+no}" '
        $2 == role && $3 == name && (any != "no" || $4 == description) { found = 1 }
        END { exit !found }' <<<"$1" ||
        fail "the screen reader does not see the $2 \"$3\"${4+ (\"$4\")}"
}

# Fails if the object named $2 in the screen reader's view $1 offers a value
# or an action: a label has nothing to raise, lower or press.
expect_inert() {
    local bus path offers
    read -r bus path < <(awk -F'\t' -v name="$2" '$3 == name { print $5, $6; exit }' <<<"$1")
    [ -n "${path:-}" ] || fail "the screen reader does not see \"$2\""
    offers=$(spi_offers "$bus" "$path" | grep "Value\|^action")
    [ -z "$offers" ] || fail "the label \"$2\" offers $(tr '\n' ' ' <<<"$offers")"
}

start_xvfb
start_accessibility_bus
make_program_folder "$BUILD"
mkdir -p "$SESSION_DIR/songs"
cd "$SESSION_DIR/songs" || fail "no folder for the song dialog"
start_game
window=$(wait_for_window "ズモナッパ" 10) || fail "the main window did not appear"
wait_for_light "$window" 1 "$(($(button_left 9) + 6)) $(($(button_top 9) + 6))" 20 || fail "no board"

view=$(screen_reader_view)
expect_seen "$view" application "ズモナッパ"
expect_seen "$view" frame "ズモナッパ"
expect_seen "$view" label "ステージ 1"
expect_seen "$view" label "残り 9"
expect_inert "$view" "ステージ 1"
expect_inert "$view" "残り 9"
expect_seen "$view" graphic "ステージ 1 プレイ中"
for number in 1 2 3 4 5 6 7 8 9 10; do
    expect_seen "$view" "push button" "ボタン $number" "まだ押せます"
done

xdotool windowfocus --sync "$window"
xdotool key 1
sleep 0.5
view=$(screen_reader_view)
if awk -F'\t' '$3 == "ボタン 1" && $4 == "押しました：セーフ" { found = 1 } END { exit !found }' <<<"$view"; then
    expect_seen "$view" label "残り 8"
else
    expect_seen "$view" "push button" "ボタン 1" "押しました：当たり"
    expect_seen "$view" graphic "ミサイル落下中"
fi

# BGM → 曲の選択: Qt's file dialog, its title and buttons in Japanese.
xdotool key alt+b
sleep 0.5
xdotool key c
dialog=$(wait_for_window "開く" 10) || fail "no song dialog titled 開く"
view=$(screen_reader_view)
[ -n "${SCREEN_READER_VIEW_OUT:-}" ] && echo "$view" >"$SCREEN_READER_VIEW_OUT"
expect_seen "$view" "push button" "開く(O)"
expect_seen "$view" "push button" "キャンセル"
expect_seen "$view" label "ファイル名(N):"
expect_seen "$view" label "ファイルの種類:"
expect_seen "$view" "combo box" "Midiファイル"
xdotool windowfocus --sync "$dialog"
xdotool key Escape
sleep 0.5
xdotool search --onlyvisible --name "^開く\$" >/dev/null && fail "Esc did not close the song dialog"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended"
echo "1 passed, 0 failed"
