#!/bin/bash
# Installs the game into a temporary prefix and plays the installed copy as a
# player who is not root, started by its desktop entry: the board is dealt
# from the installed media, a save at the close lands in the player's own
# data folder (the installed one is not theirs to write), and the next start
# offers to resume it.
# Usage: installed-game.sh CMAKE BUILD_DIR APP_ID
source "$(dirname "$0")/../realwindow/game-session.sh"
CMAKE=$1
BUILD=$2
APP_ID=$3

start_xvfb
# The player reaches the prefix inside the session folder, and has a home.
chmod 711 "$SESSION_DIR"
PREFIX="$SESSION_DIR/prefix"
# The game component alone leaves build/install_manifest.txt as it was.
"$CMAKE" --install "$BUILD" --component game --prefix "$PREFIX" >/dev/null || fail "the install failed"
PLAYER_HOME="$SESSION_DIR/home"
mkdir -p "$PLAYER_HOME/runtime" "$PLAYER_HOME/.local/share/$APP_ID"
chmod 700 "$PLAYER_HOME/runtime"
RECORD="$PLAYER_HOME/.local/share/$APP_ID/record.dat"
# Stage 5 and bytes past the four that count: only a real save leaves exactly
# the four bytes.
printf '\005\000\000\000older' >"$RECORD"

# A command run as the player, in an environment of their own: root plays as
# nobody, anyone else as themselves. setpriv and env each exec the next, so
# a game started this way keeps its pid.
AS_PLAYER=(env -i HOME="$PLAYER_HOME" XDG_RUNTIME_DIR="$PLAYER_HOME/runtime" DISPLAY="$DISPLAY"
    LANG=C.UTF-8 PATH=/usr/bin:/bin QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy)
PLAYER=$(id -un)
if [ "$(id -u)" -eq 0 ]; then
    PLAYER=nobody
    chown -R "$PLAYER:nogroup" "$PLAYER_HOME"
    AS_PLAYER=(setpriv --reuid="$PLAYER" --regid=nogroup --clear-groups "${AS_PLAYER[@]}")
fi

start_installed_game() {
    "${AS_PLAYER[@]}" "$LAUNCHER" >"$SESSION_DIR/game.log" 2>&1 &
    GAME_PID=$!
}

LAUNCHER=$(sed -n 's/^Exec="\(.*\)"$/\1/p' "$PREFIX/share/applications/$APP_ID.desktop")
[ -x "$LAUNCHER" ] || fail "the desktop entry starts '$LAUNCHER', which is no program"
DATA_FOLDER="$(dirname "$(readlink -f "$LAUNCHER")")/data"
[ -f "$DATA_FOLDER/Haikei.bmp" ] || fail "no media beside the program the launcher runs"
[ -f "$(dirname "$DATA_FOLDER")/zumonappa-audio.so" ] || fail "no sound module beside the program the launcher runs"
"${AS_PLAYER[@]}" test -w "$DATA_FOLDER" && fail "the player can write the installed data folder"

start_installed_game
window=$(wait_for_window "ズモナッパ" 10) || fail "the installed game showed no window"
answer_prompt Return "resume the player's stage 5"
wait_for_light "$window" 1 "$(($(button_left 9) + 6)) $(($(button_top 9) + 6))" 10 || fail "no board was dealt"
sleep 0.5
screenshot "$window" "$SESSION_DIR/board.png"
expect_ten_buttons "$SESSION_DIR/board.png" 1
windows=$(xdotool search --onlyvisible --name "^ズモナッパ\$" | wc -l)
[ "$windows" -eq 1 ] || fail "$((windows - 1)) error box(es) beside the board"

close_from_the_menu "$window"
answer_prompt Return "save at the close"
wait_for_exit 10 || fail "the game did not end after the save"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
printf '\005\000\000\000' | cmp -s - "$RECORD" || fail "the player's record holds $(od -An -tx1 "$RECORD")"
[ "$(stat -c %U "$RECORD")" = "$PLAYER" ] || fail "the record is not the player's own"
[ -e "$DATA_FOLDER/record.dat" ] && fail "a record was written into the installed data folder"

start_installed_game
wait_for_window "ズモナッパ" 10 >/dev/null || fail "the installed game did not start again"
wait_for_window "確認" 10 >/dev/null || fail "no offer to resume the saved stage"
echo "1 passed, 0 failed"
