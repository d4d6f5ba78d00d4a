#!/bin/bash
# A song chosen through BGM → 曲の選択 and paused by the version dialog just
# after it started, for a few seconds: when the dialog closes the song starts
# again on its first note, heard at the speakers of a sound server of the
# test's own.
# Usage: song-after-dialog.sh BUILD_DIR
source "$(dirname "$0")/game-session.sh"
BUILD=$1
command -v pulseaudio >/dev/null && command -v parec >/dev/null || {
    echo "SKIP: pulseaudio and parec are needed (Debian: pulseaudio pulseaudio-utils)"
    exit 77
}

# The frames from $1 on to the first sample louder than $2 in the recording.
frames_to_loud() {
    tail -c +$(($1 * 4 + 1)) "$MIX" | od -An -v -td2 -w4 |
        awk -v t="$2" '{ if ($1 > t || -$1 > t || $2 > t || -$2 > t) { print NR - 1; found = 1; exit } }
                       END { if (!found) print -1 }'
}

start_xvfb
make_program_folder "$BUILD"
start_sound_server
# Two piano notes: C from the start for 0.4 s, the C above at 0.5 s.
song=$SESSION_DIR/two-notes.mid
printf '\x4d\x54\x68\x64\x00\x00\x00\x06\x00\x00\x00\x01\x01\xe0\x4d\x54\x72\x6b\x00\x00\x00\x19\x00\xc0\x00\x00\x90\x3c\x6e\x83\x00\x80\x3c\x00\x60\x90\x48\x6e\x83\x00\x80\x48\x00\x00\xff\x2f\x00' >"$song"

start_game
window=$(wait_for_window "ズモナッパ" 10) || fail "the main window did not appear"
sleep 3  # the first board
xdotool windowfocus --sync "$window"
xdotool key alt+b
sleep 0.5
xdotool key c
sleep 1.5  # the file dialog, its name field focused
xdotool type --delay 20 "$song"
xdotool key Return
sleep 0.3  # the song has just started
xdotool windowfocus --sync "$window"
xdotool key alt+v
sleep 3
xdotool key Escape
closed=$(($(stat -c %s "$MIX") / 4))
sleep 2
heard=$(frames_to_loud "$closed" 300)
[ "$heard" -ge 0 ] || fail "the song was not heard after the dialog"
# Its first note sounds at once; its second would come half a second later.
[ "$heard" -lt 4410 ] || fail "the song started $((heard * 1000 / 44100)) ms after the dialog closed: its first note was lost"
echo "first sound $((heard * 1000 / 44100)) ms after the close"
echo "1 passed, 0 failed"
