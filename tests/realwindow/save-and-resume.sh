#!/bin/bash
# Closes the built program with Yes to the save prompt and checks the bytes
# written, then starts it again and answers Yes to resume.
# Usage: save-and-resume.sh BUILD_DIR
source "$(dirname "$0")/game-session.sh"
BUILD=$1

start_xvfb
make_program_folder "$BUILD"
RECORD="$PROGRAM_DIR/data/record.dat"
printf '\006\000\000\000' >"$RECORD"

start_game
window=$(wait_for_window "ズモナッパ" 10) || fail "the main window did not appear"
answer_prompt Return "resume at the start tick"
sleep 1
# Change the file behind the game's back: only a real save puts 6 back.
printf '\002\000\000\000' >"$RECORD"

close_from_the_menu "$window"
answer_prompt Escape "save at the close"
sleep 1
kill -0 "$GAME_PID" 2>/dev/null || fail "Cancel did not keep the window open"
[ "$(record_bytes)" = "02 00 00 00" ] || fail "Cancel wrote the record: $(record_bytes)"

close_from_the_menu "$window"
answer_prompt Return "save at the second close"
wait_for_exit 10 || fail "the game did not end after Yes"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
[ "$(record_bytes)" = "06 00 00 00" ] || fail "the record holds $(record_bytes), not stage 6"

start_game
window=$(wait_for_window "ズモナッパ" 10) || fail "the main window did not appear again"
answer_prompt Return "resume at the second start"
sleep 1
close_from_the_menu "$window"
answer_prompt Return "save after resuming"
wait_for_exit 10 || fail "the game did not end the second time"
[ "$(record_bytes)" = "06 00 00 00" ] || fail "the resumed stage was not 6: $(record_bytes)"
echo "1 passed, 0 failed"
