#!/bin/bash
# Installs the game into a temporary prefix and plays the installed copy as a
# player who is not root, started by its desktop entry: the board is dealt
# from the installed media, a save at the close lands in the player's own
# data folder (the installed one is not theirs to write), and the next start
# offers to resume it. Qt's own dialogs speak Japanese.
# Usage: installed-game.sh CMAKE BUILD_DIR APP_ID
source "$(dirname "$0")/player-session.sh"
CMAKE=$1
BUILD=$2
APP_ID=$3

start_xvfb
PREFIX="$SESSION_DIR/prefix"
# The game component alone leaves build/install_manifest.txt as it was.
"$CMAKE" --install "$BUILD" --component game --prefix "$PREFIX" >/dev/null || fail "the install failed"
make_player
RECORD="$PLAYER_HOME/.local/share/$APP_ID/record.dat"
"${AS_PLAYER[@]}" mkdir -p "$(dirname "$RECORD")"
# Stage 5 and bytes past the four that count: only a real save leaves exactly
# the four bytes.
printf '\005\000\000\000older' | "${AS_PLAYER[@]}" tee "$RECORD" >/dev/null

LAUNCHER=$(launcher_of "$PREFIX/share/applications/$APP_ID.desktop")
[ -x "$LAUNCHER" ] || fail "the desktop entry starts '$LAUNCHER', which is no program"
DATA_FOLDER="$(dirname "$(readlink -f "$LAUNCHER")")/data"
[ -f "$DATA_FOLDER/Haikei.bmp" ] || fail "no media beside the program the launcher runs"
[ -f "$(dirname "$DATA_FOLDER")/zumonappa-audio.so" ] && [ -f "$(dirname "$DATA_FOLDER")/zumonappa-synth.so" ] || fail "no sound modules beside the program the launcher runs"
"${AS_PLAYER[@]}" test -w "$DATA_FOLDER" && fail "the player can write the installed data folder"

start_as_player "$LAUNCHER"
window=$(wait_for_window "ズモナッパ" 10) || fail "the installed game showed no window"
answer_prompt Return "resume the player's stage 5"
expect_board_without_error_box "$window" 10

# Qt's own words are Japanese in the installed copy too: BGM → 曲の選択.
xdotool windowfocus --sync "$window"
xdotool key alt+b
sleep 0.5
xdotool key c
song_dialog=$(wait_for_window "開く" 10) || fail "the installed game's song dialog is not titled 開く"
xdotool windowfocus --sync "$song_dialog"
xdotool key Escape

close_from_the_menu "$window"
answer_prompt Return "save at the close"
wait_for_exit 10 || fail "the game did not end after the save"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
printf '\005\000\000\000' | cmp -s - "$RECORD" || fail "the player's record holds $(od -An -tx1 "$RECORD")"
[ "$(stat -c %U "$RECORD")" = "$PLAYER" ] || fail "the record is not the player's own"
[ -e "$DATA_FOLDER/record.dat" ] && fail "a record was written into the installed data folder"

start_as_player "$LAUNCHER"
wait_for_window "ズモナッパ" 10 >/dev/null || fail "the installed game did not start again"
wait_for_window "確認" 10 >/dev/null || fail "no offer to resume the saved stage"
echo "1 passed, 0 failed"
