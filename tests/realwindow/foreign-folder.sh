#!/bin/bash
# The game copied into a folder whose name is Shift-JIS (ゲーム, as unpacked
# from an archive made on a Japanese system) and started from another folder:
# its pictures, sounds and records are found there, it deals a board with no
# box, its sounds are heard, and it saves there.
# Usage: foreign-folder.sh BUILD_DIR
source "$(dirname "$0")/game-session.sh"
BUILD=$1

start_xvfb
PROGRAM_DIR=$SESSION_DIR/$'\x83\x51\x81\x5b\x83\x80'
mkdir "$PROGRAM_DIR"
cp "$BUILD/zumonappa" "$BUILD/zumonappa-audio.so" "$BUILD/zumonappa-synth.so" "$PROGRAM_DIR/"
cp -r "$BUILD/data" "$PROGRAM_DIR/"
printf '\003\000\000\000' >"$PROGRAM_DIR/data/record.dat"
start_sound_server

cd /
start_game
window=$(wait_for_window "ズモナッパ" 10) || fail "the main window did not appear"
answer_prompt Return "resume at the start tick"
# The answer is the first key pressed: it has the sound module loaded.
for _ in $(seq 100); do
    has_sound_stream && break
    sleep 0.1
done
has_sound_stream || fail "the sound module beside the program was not loaded"
wait_for_light "$window" 1 "$(($(button_left 9) + 6)) $(($(button_top 9) + 6))" 20 || fail "no board"
boxes=$(xdotool search --onlyvisible --name "^ズモナッパ\$" | wc -l)
[ "$boxes" -eq 1 ] || fail "$((boxes - 1)) error boxes beside the board"
# Pressing the buttons in turn comes to a hit, heard as the missile's sound.
screenshot "$window" "$SESSION_DIR/board.png"
top=$(menu_height "$SESSION_DIR/board.png")
for index in 0 1 2 3 4 5 6 7 8 9; do
    xdotool mousemove --window "$window" $(($(button_left "$index") + 20)) $((top + $(button_top "$index") + 20)) click 1
    sleep 0.5
    [ "$(loudest_sample "$MIX")" -gt 1000 ] && break
done
[ "$(loudest_sample "$MIX")" -gt 1000 ] || fail "the sounds beside the program were not heard"
sleep 4  # the missile and the explosion run their course
xdotool windowfocus --sync "$window"
xdotool key Return  # もう一度: stage 3 again, with the game menu
sleep 1
# Only a real save puts 3 back.
printf '\002\000\000\000' >"$PROGRAM_DIR/data/record.dat"

close_from_the_menu "$window"
answer_prompt Return "save at the close"
wait_for_exit 10 || fail "the game did not end after Yes"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
[ "$(record_bytes)" = "03 00 00 00" ] || fail "the record holds $(record_bytes), not stage 3"
echo "1 passed, 0 failed"
