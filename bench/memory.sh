#!/bin/bash
# Peak resident memory of the game against a minimal Qt window with one label,
# side by side under one Xvfb: with no song, with a remembered song and the
# installed SoundFont (TimGM6mb), and with a remembered song and a 2 GB
# SoundFont (TimGM6mb padded out, sparse) in ZUMONAPPA_SOUNDFONT, where it
# also times 終了 to the end of the process.
# Usage: bench/memory.sh BUILD_DIR
# Targets: no song at most 1.3x the minimal window, after a first press at a
# sound server at most 1.2x; TimGM6mb about 60 MB;
# 2 GB font under 400 MB, and 終了 ends the process within a second.
set -u
BUILD=$1
source "$(dirname "$0")/../tests/realwindow/game-session.sh"

start_xvfb
make_program_folder "$BUILD"
song=$SESSION_DIR/song.mid
"$BUILD/bench/stall_media" song "$song" 20000 || fail "could not write the song"
"$BUILD/bench/stall_media" soundfont /usr/share/sounds/sf2/TimGM6mb.sf2 "$SESSION_DIR/huge.sf2" 2048 ||
    fail "could not write the 2 GB SoundFont"

peak_mb() { awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }

minimal_peak() {
    QT_QPA_PLATFORM=xcb "$BUILD/bench/minimal_window" >/dev/null 2>&1 &
    local pid=$!
    wait_for_window minimal 10 >/dev/null || fail "the minimal window did not appear"
    sleep 3
    peak_mb "$pid"
    kill "$pid"
    wait "$pid" 2>/dev/null
}

# Starts the game with the song remembered (or none), waits for the board and
# the song's load, and sets PEAK (MB) and WINDOW.
run_game() {
    rm -f "$PROGRAM_DIR/data/record.txt"
    [ -n "$1" ] && printf '%s\r\n' "$1" >"$PROGRAM_DIR/data/record.txt"
    start_game
    WINDOW=$(wait_for_window "ズモナッパ" 20) || fail "the main window did not appear"
    wait_for_light "$WINDOW" 1 "$(($(button_left 9) + 6)) $(($(button_top 9) + 6))" 30 || fail "no board"
    sleep 3
    PEAK=$(peak_mb "$GAME_PID")
}

stop_game() {
    kill "$GAME_PID"
    wait "$GAME_PID" 2>/dev/null
    GAME_PID=
}

minimal=$(minimal_peak)
run_game ""
none=$PEAK
stop_game
# The first press, at a sound server: the sound module and its output are
# in, the synthesiser is not.
start_sound_server
run_game ""
screenshot "$WINDOW" "$SESSION_DIR/board.png"
top=$(menu_height "$SESSION_DIR/board.png")
xdotool mousemove --window "$WINDOW" $(($(button_left 0) + 20)) $((top + $(button_top 0) + 20)) click 1
for _ in $(seq 50); do has_sound_stream && break; sleep 0.1; done
has_sound_stream || fail "the press did not bring the sound module in"
sleep 3
pressed=$(peak_mb "$GAME_PID")
grep -q libfluidsynth "/proc/$GAME_PID/maps" && fail "the press mapped the synthesiser"
stop_game
ZUMONAPPA_SOUNDFONT= run_game "$song"
light=$PEAK
stop_game
ZUMONAPPA_SOUNDFONT=$SESSION_DIR/huge.sf2 run_game "$song"
huge=$PEAK
close_from_the_menu "$WINDOW"
asked=$(date +%s%N)
# A board past stage 1 asks whether to save first; the time counts from the answer.
for _ in $(seq 500); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    if prompt=$(xdotool search --onlyvisible --name "^確認\$" 2>/dev/null | head -n 1) && [ -n "$prompt" ]; then
        xdotool windowfocus --sync "$prompt" key Return
        asked=$(date +%s%N)
    fi
    sleep 0.02
done
ended=$(( ($(date +%s%N) - asked) / 1000000 ))
wait_for_exit 1 || fail "the game did not end"

echo "peak resident memory, MB:"
echo "  minimal Qt window:               $minimal"
awk -v g="$none" -v m="$minimal" 'BEGIN { printf "  game, no song:                   %s (%.2fx the minimal window; target at most 1.3x)\n", g, g / m }'
awk -v g="$pressed" -v m="$minimal" 'BEGIN { printf "  game, no song, after a press:    %s (%.2fx the minimal window; target at most 1.2x)\n", g, g / m }'
echo "  game, song, TimGM6mb:            $light (target about 60)"
echo "  game, song, 2 GB SoundFont:      $huge (target under 400)"
echo "終了 to the end of the process, 2 GB SoundFont: $ended ms (target within 1000)"
