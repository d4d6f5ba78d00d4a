#!/bin/bash
# The game's folder renamed and moved while the game runs, as a player tidying
# up might: the save at the close lands in the folder where it is now (named
# in Shift-JIS, ゲーム, as unpacked from an archive made on a Japanese
# system), with no box, and nothing is made where the folder was.
# Usage: moved-folder.sh BUILD_DIR
source "$(dirname "$0")/game-session.sh"
BUILD=$1

start_xvfb
make_program_folder "$BUILD"
printf '\006\000\000\000' >"$PROGRAM_DIR/data/record.dat"

start_game
window=$(wait_for_window "ズモナッパ" 10) || fail "the main window did not appear"
answer_prompt Return "resume at the start tick"
sleep 1
OLD_DIR=$PROGRAM_DIR
mkdir "$SESSION_DIR/moved"
MOVED_DIR=$SESSION_DIR/moved/$'\x83\x51\x81\x5b\x83\x80'
mv "$OLD_DIR" "$MOVED_DIR" || fail "could not move the game's folder"
# Only a real save puts 6 back.
printf '\002\000\000\000' >"$MOVED_DIR/data/record.dat"

close_from_the_menu "$window"
answer_prompt Return "save at the close"
if ! wait_for_exit 10; then
    boxes=$(xdotool search --onlyvisible --name "^ズモナッパ\$" | wc -l)
    fail "the game did not end after Yes ($((boxes - 1)) boxes beside the window)"
fi
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
[ "$(record_bytes "$MOVED_DIR/data/record.dat")" = "06 00 00 00" ] ||
    fail "the moved record holds $(record_bytes "$MOVED_DIR/data/record.dat"), not stage 6"
[ ! -e "$OLD_DIR" ] || fail "something was made where the folder was: $(find "$OLD_DIR")"
leftovers=$(find "$MOVED_DIR/data" -name '.record.*')
[ -z "$leftovers" ] || fail "drafts left: $leftovers"
echo "1 passed, 0 failed"
