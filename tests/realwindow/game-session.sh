# Shell helpers for tests that run the built game in a real X window under
# Xvfb. Source this file; every wait is bounded, and end_session cleans up.

set -u

SESSION_DIR=$(mktemp -d)
XVFB_PID=
GAME_PID=
SOUND_SERVER_PID=
RECORDER_PID=
# The game never reaches the machine's sound server: without one of the
# test's own (start_sound_server) it finds none and stays silent.
export PULSE_SERVER=unix:$SESSION_DIR/no-sound-server

fail() {
    echo "FAIL: $*" >&2
    [ -s "$SESSION_DIR/game.log" ] && sed 's/^/game: /' "$SESSION_DIR/game.log" >&2
    exit 1
}

end_session() {
    [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    [ -n "$RECORDER_PID" ] && kill "$RECORDER_PID" 2>/dev/null
    [ -n "$SOUND_SERVER_PID" ] && kill "$SOUND_SERVER_PID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$SESSION_DIR"
}
trap end_session EXIT

# Starts Xvfb on a free display and exports DISPLAY. $1: the screen's
# WIDTHxHEIGHTxDEPTH, 1024x768x24 unless given. Without -noreset the server
# resets when its last client leaves, and a game started next may find no
# display.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "${1:-1024x768x24}" -nolisten tcp -noreset 3>"$SESSION_DIR/display" 2>/dev/null &
    XVFB_PID=$!
    for _ in $(seq 50); do
        [ -s "$SESSION_DIR/display" ] && break
        sleep 0.1
    done
    [ -s "$SESSION_DIR/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(cat "$SESSION_DIR/display")"
}

# Lays out a program folder of its own: the program and a copy of its data.
make_program_folder() {
    local build=$1
    PROGRAM_DIR="$SESSION_DIR/game"
    mkdir -p "$PROGRAM_DIR"
    cp "$build/zumonappa" "$build/zumonappa-audio.so" "$build/zumonappa-synth.so" "$PROGRAM_DIR/"
    cp -r "$build/data" "$PROGRAM_DIR/"
}

# The saved-stage record's bytes in hex, "03 00 00 00"; $1 names another
# record than the program folder's.
record_bytes() {
    od -An -tx1 "${1:-$PROGRAM_DIR/data/record.dat}" | tr -s ' ' | sed 's/^ //;s/ $//'
}

start_game() {
    QT_QPA_PLATFORM=xcb "$PROGRAM_DIR/zumonappa" >"$SESSION_DIR/game.log" 2>&1 &
    GAME_PID=$!
}

# Starts a PulseAudio of the test's own (a null sink, its socket in the
# session folder), points the game at it and records its speakers into
# $MIX (raw 16-bit stereo). Fails when pulseaudio is not installed.
start_sound_server() {
    command -v pulseaudio >/dev/null && command -v parec >/dev/null ||
        fail "pulseaudio and parec are needed (Debian: pulseaudio pulseaudio-utils)"
    local dir=$SESSION_DIR/pulse
    mkdir -p "$dir"
    PULSE_RUNTIME_PATH=$dir HOME=$dir pulseaudio --daemonize=no -n --exit-idle-time=-1 --use-pid-file=no \
        -L "module-null-sink sink_name=speakers" \
        -L "module-native-protocol-unix socket=$dir/native auth-anonymous=1" >"$SESSION_DIR/pulse.log" 2>&1 &
    SOUND_SERVER_PID=$!
    export PULSE_SERVER=unix:$dir/native
    for _ in $(seq 100); do
        pactl info >/dev/null 2>&1 && break
        sleep 0.1
    done
    pactl info >/dev/null 2>&1 || fail "the private PulseAudio did not start"
    MIX=$SESSION_DIR/mix.raw
    parec -d speakers.monitor --raw --format=s16le --rate=44100 --channels=2 >"$MIX" &
    RECORDER_PID=$!
}

# True once the game has its stream at the server: its sound module is in.
has_sound_stream() {
    pactl list sink-inputs 2>/dev/null | grep -q 'application.name = "ズモナッパ"'
}

# Waits up to $2 seconds (default 10) for a window named $1; prints its id.
wait_for_window() {
    local name=$1 limit=${2:-10} id
    for _ in $(seq $((limit * 10))); do
        id=$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | head -n 1)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Answers the prompt named "確認" with key $1; Return takes the default, Yes.
# $2 says which prompt, for the failure message.
answer_prompt() {
    local prompt
    prompt=$(wait_for_window "確認" 10) || fail "no prompt: $2"
    xdotool windowfocus --sync "$prompt"
    xdotool key "$1"
}

# Chooses 終了 from the Game menu of window $1.
close_from_the_menu() {
    xdotool windowfocus --sync "$1"
    xdotool key alt+g
    sleep 0.5
    xdotool key e
}

# Waits up to $1 seconds for the game process to end and sets EXIT_CODE.
# Call it directly, not in a subshell, so that it can collect the process.
wait_for_exit() {
    local limit=$1
    for _ in $(seq $((limit * 10))); do
        if ! kill -0 "$GAME_PID" 2>/dev/null; then
            wait "$GAME_PID"
            EXIT_CODE=$?
            GAME_PID=
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Screenshot of window $1 into file $2.
screenshot() {
    import -window "$1" "$2" || fail "no screenshot of window $1"
}

# The colour at x, y of picture $1 as "r,g,b".
pixel_at() {
    convert "$1" -format '%[fx:int(255*p{'"$2"','"$3"'}.r)],%[fx:int(255*p{'"$2"','"$3"'}.g)],%[fx:int(255*p{'"$2"','"$3"'}.b)]' info:
}

# Height of the menu bar above the client area of window picture $1, whose
# client area is 414 rows high.
menu_height() {
    local height
    height=$(identify -format '%h' "$1")
    echo $((height - 414))
}

# Top-left corner of number button $1 (0 to 9) in the client area.
button_left() { echo $((355 + 50 * ($1 % 3))); }
button_top() { echo $((16 + 50 * ($1 / 3))); }

# The colour at client point x=$3, y=$4 of window picture $1 taken at scale
# $2 (the client area is 414 rows high at scale 1, below the menu bar).
client_pixel() {
    local top=$(($(identify -format '%h' "$1") - 414 * $2))
    pixel_at "$1" $(($3 * $2)) $((top + $4 * $2))
}

# Waits up to $4 seconds for window $1 at scale $2 to show something light
# (a button face) at client point $3 ("x y").
wait_for_light() {
    local x y shot="$SESSION_DIR/waiting.png"
    read -r x y <<<"$3"
    for _ in $(seq $(($4 * 4))); do
        screenshot "$1" "$shot"
        is_light "$(client_pixel "$shot" "$2" "$x" "$y")" 150 && return 0
        sleep 0.25
    done
    return 1
}

# Whether number button $2 (0 to 9) of window $1 is still drawn.
button_shown() {
    local shot="$SESSION_DIR/button.png"
    screenshot "$1" "$shot"
    is_light "$(client_pixel "$shot" 1 $(($(button_left "$2") + 6)) $(($(button_top "$2") + 6)))" 150
}

# Waits up to $3 seconds for the end-of-board button of window $1 to be
# shown ($2 = yes) or gone ($2 = no).
wait_for_end_of_board_button() {
    local shot="$SESSION_DIR/end.png" shown
    for _ in $(seq $(($3 * 4))); do
        screenshot "$1" "$shot"
        if is_light "$(client_pixel "$shot" 1 390 310)" 150; then shown=yes; else shown=no; fi
        [ "$shown" = "$2" ] && return 0
        sleep 0.25
    done
    return 1
}

# Presses digits 1, 2, ... in window $1 until a pressed button stays drawn
# (a hit) or the board's $2 safe buttons are gone (a clear). Sets OUTCOME
# to loss or clear and SAFE_PRESSES to the safe buttons pressed.
play_board_by_digits() {
    local keys=(1 2 3 4 5 6 7 8 9 0) index
    OUTCOME=
    SAFE_PRESSES=0
    for index in 0 1 2 3 4 5 6 7 8 9; do
        xdotool key "${keys[$index]}"
        sleep 0.3
        if button_shown "$1" "$index"; then
            OUTCOME=loss
            return 0
        fi
        SAFE_PRESSES=$((SAFE_PRESSES + 1))
        if [ "$SAFE_PRESSES" -eq "$2" ]; then
            OUTCOME=clear
            return 0
        fi
    done
    return 1
}

# Fails unless window picture $1 taken at scale $2 shows all ten buttons.
expect_ten_buttons() {
    local index
    for index in 0 1 2 3 4 5 6 7 8 9; do
        is_light "$(client_pixel "$1" "$2" $(($(button_left "$index") + 6)) $(($(button_top "$index") + 6)))" 150 ||
            fail "no button $((index + 1)) at scale $2"
    done
}

# The loudest sample of the raw 16-bit mix recorded in $1.
loudest_sample() {
    od -An -v -td2 -w2 "$1" | awk '{v = $1 < 0 ? -$1 : $1; if (v > m) m = v} END {print m + 0}'
}

# Waits up to $2 seconds for the file $1 to appear.
wait_for_file() {
    for _ in $(seq $(($2 * 10))); do
        [ -e "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

is_black() {
    [ "$1" = "0,0,0" ]
}

# True when every channel of "r,g,b" is at least $2.
is_light() {
    local r g b
    IFS=, read -r r g b <<<"$1"
    [ "$r" -ge "$2" ] && [ "$g" -ge "$2" ] && [ "$b" -ge "$2" ]
}
