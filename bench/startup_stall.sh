#!/bin/bash
# The GUI thread's longest stall from launch to the first board, with a large
# remembered song and a large SoundFont. A probe preloaded into the game (see
# gui_stall_probe.cpp) times every trip through its event loop; the figure is
# the longest wait from the loop's first round to the first board on screen.
# The start of the run (construction of the window, before its event loop)
# is start-up time, measured by startup.sh.
# Usage: bench/startup_stall.sh BUILD_DIR [SONG...]
#   SONG: a size in bytes, "largest" (the largest song accepted) or "none"
#   (no song remembered: the game's own stalls); by default none, 20 MB and
#   the largest accepted. The SoundFont is TimGM6mb padded out to 148 MB (the
#   size of Debian's FluidR3), or ZUMONAPPA_SOUNDFONT.
# Target: at most 50 ms.
set -u
BUILD=$1
shift
SONGS=("$@")
[ ${#SONGS[@]} -eq 0 ] && SONGS=(none $((20 * 1024 * 1024)) largest)
source "$(dirname "$0")/../tests/realwindow/game-session.sh"

media=$BUILD/bench/stall_media
probe=$(readlink -f "$BUILD/bench/libgui_stall_probe.so")
if [ -z "${ZUMONAPPA_SOUNDFONT:-}" ]; then
    export ZUMONAPPA_SOUNDFONT=$SESSION_DIR/large.sf2
    "$media" soundfont /usr/share/sounds/sf2/TimGM6mb.sf2 "$ZUMONAPPA_SOUNDFONT" 148 ||
        fail "could not build the large SoundFont"
fi

start_xvfb
make_program_folder "$BUILD"
start_sound_server

# Runs the game with the song remembered; sets STALL (the longest stall,
# ms), STALL_AT (when it began, ms after launch), OWN (the longest stall
# less the time the GUI thread was ready but waited for a CPU, ms), BOARD
# (launch to board, ms) and LOUDEST (the mix's loudest sample).
measure() {
    local song=$1 log=$SESSION_DIR/stall.log launched board window from
    rm -f "$PROGRAM_DIR/data/record.txt"
    [ -n "$song" ] && printf '%s\r\n' "$song" >"$PROGRAM_DIR/data/record.txt"
    rm -f "$log"
    from=$(stat -c %s "$MIX")
    launched=$(date +%s%N)
    LD_PRELOAD=$probe ZUMONAPPA_STALL_LOG=$log start_game
    window=$(wait_for_window "ズモナッパ" 20) || fail "the main window did not appear"
    wait_for_light "$window" 1 "$(($(button_left 9) + 6)) $(($(button_top 9) + 6))" 30 || fail "no board"
    board=$(date +%s%N)
    sleep 3  # the song, once loaded, is heard
    kill "$GAME_PID"
    wait "$GAME_PID" 2>/dev/null
    GAME_PID=
    read -r STALL STALL_AT OWN < <(awk -v board="$board" -v launched="$launched" '
        NR == 1 { loop = $1 + $2 * 1000; next }
        $1 < loop || $1 > board { next }
        $2 > longest { longest = $2; at = $1 }
        $2 - $3 > own { own = $2 - $3 }
        END { printf "%.1f %d %.1f\n", longest / 1000, (at - launched) / 1000000, own / 1000 }' "$log")
    BOARD=$(((board - launched) / 1000000))
    LOUDEST=$(tail -c +$((from + 1)) "$MIX" | loudest_sample /dev/stdin)
}

echo "SoundFont: $ZUMONAPPA_SOUNDFONT ($(($(stat -L -c %s "$ZUMONAPPA_SOUNDFONT") / 1024 / 1024)) MB)"
echo "song size   longest stall (at, after launch)  less waiting for a CPU  launch to board  song heard (loudest sample)"
worst=0
for size in "${SONGS[@]}"; do
    song=
    if [ "$size" != none ]; then
        song=$SESSION_DIR/song-$size.mid
        "$media" song "$song" "$size" || fail "could not write the song"
    fi
    measure "$song"
    printf '%-11s %8s ms (at %5s ms)          %8s ms          %6s ms        %s\n' \
        "$([ -n "$song" ] && stat -c %s "$song" || echo none)" "$STALL" "$STALL_AT" "$OWN" "$BOARD" "$LOUDEST"
    worst=$(awk -v a="$worst" -v b="$STALL" 'BEGIN { print (b > a) ? b : a }')
    worst_own=$(awk -v a="${worst_own:-0}" -v b="$OWN" 'BEGIN { print (b > a) ? b : a }')
done
echo "load average while measuring: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
awk -v w="$worst" -v o="$worst_own" 'BEGIN {
    printf "%s: longest GUI-thread stall %.1f ms, %.1f ms less waiting for a CPU (at most 50)\n", (w <= 50) ? "PASS" : "FAIL", w, o }'
