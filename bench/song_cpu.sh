#!/bin/bash
# CPU of the song device: the program's player against FluidSynth's own
# command-line player on the same song and SoundFont, all rendering in real
# time at the same time, ours and one of FluidSynth's into a private
# PulseAudio (null sink, its own socket); then the cost of the audio side at
# rest.
#   bench/song_cpu.sh [BUILD_DIR]
# WINDOW (seconds measured, default 20) and RUNS (default 3) may be set.
set -euo pipefail

build=${1:-build}
player=$build/bench/song_player_cpu
window=${WINDOW:-20}
runs=${RUNS:-3}
warmup=4  # past the SoundFont's load

soundfont=$(readlink -f "${ZUMONAPPA_SOUNDFONT:-/usr/share/sounds/sf2/default-GM.sf2}")
export ZUMONAPPA_SOUNDFONT=$soundfont
work=$(mktemp -d)
server_pid=
trap '[ -n "$server_pid" ] && kill "$server_pid" 2> /dev/null; rm -rf "$work"' EXIT
# A sound server of the benchmark's own, never the machine's.
PULSE_RUNTIME_PATH=$work HOME=$work pulseaudio --daemonize=no -n --exit-idle-time=-1 --use-pid-file=no \
    -L "module-null-sink sink_name=speakers" \
    -L "module-native-protocol-unix socket=$work/native auth-anonymous=1" > "$work/server.log" 2>&1 &
server_pid=$!
export PULSE_SERVER=unix:$work/native
for _ in $(seq 100); do pactl info > /dev/null 2>&1 && break; sleep 0.1; done
pactl info > /dev/null 2>&1 || { echo "the private PulseAudio did not start" >&2; exit 1; }
song=$work/bench.mid
"$player" write-song "$song"

# CPU seconds (all threads) a running process uses over the window: from
# perf's task clock when perf may watch it, else from the kernel's tick counts.
cpu_seconds_over_window() {
    local pid=$1 result
    if command -v perf > /dev/null \
        && result=$(perf stat -x, -e task-clock -p "$pid" -- sleep "$window" 2>&1 > /dev/null) \
        && [[ $result == *task-clock* ]]; then
        awk -F, '/task-clock/ { printf "%.4f", $1 / 1000 }' <<< "$result"
        return
    fi
    local before after
    before=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    sleep "$window"
    after=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    awk -v t="$((after - before))" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.4f", t / hz }'
}

# Measures a running process over the window past the warm-up, stops it and
# prints its CPU as a percentage of one core.
measure_percent() {
    local pid=$1 seconds
    sleep "$warmup"
    seconds=$(cpu_seconds_over_window "$pid")
    kill "$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true
    awk -v s="$seconds" -v w="$window" 'BEGIN { printf "%.2f", 100 * s / w }'
}

# Starts the command and measures it.
cpu_percent() {
    "$@" > /dev/null 2>&1 &
    measure_percent $!
}

seconds=$((warmup + window + 2))
echo "song: 30 s, 4 channels; SoundFont: $soundfont; window: ${window} s"
echo "The three players run at the same time, so they share the machine's load."
echo "FluidSynth through its PulseAudio driver at the same server"
echo "and through its own real-time file driver (512-frame periods, as ours)."
echo "run  device %  fluidsynth pulse %  fluidsynth file %  ratio pulse  ratio file"
pulse_ratios=()
file_ratios=()
for run in $(seq "$runs"); do
    "$player" play "$song" "$seconds" > /dev/null 2>&1 &
    ours_pid=$!
    fluidsynth -q -n -i -a pulseaudio -r 44100 -g 0.2 "$soundfont" "$song" > /dev/null 2>&1 &
    pulse_pid=$!
    fluidsynth -q -n -i -a file -o audio.file.name=/dev/null -o audio.file.type=raw -o audio.period-size=512 \
        -r 44100 -g 0.2 "$soundfont" "$song" > /dev/null 2>&1 &
    file_pid=$!
    measure_percent "$ours_pid" > "$work/ours" &
    measures=($!)
    measure_percent "$pulse_pid" > "$work/pulse" &
    measures+=($!)
    measure_percent "$file_pid" > "$work/file" &
    measures+=($!)
    wait "${measures[@]}"
    ours=$(< "$work/ours") pulse=$(< "$work/pulse") file=$(< "$work/file")
    ratio_pulse=$(awk -v a="$ours" -v b="$pulse" 'BEGIN { printf "%.2f", a / b }')
    ratio_file=$(awk -v a="$ours" -v b="$file" 'BEGIN { printf "%.2f", a / b }')
    pulse_ratios+=("$ratio_pulse")
    file_ratios+=("$ratio_file")
    echo "$run    $ours      $pulse              $file              $ratio_pulse        $ratio_file"
done
median() {
    printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
verdict() {
    awk -v r="$1" 'BEGIN { print (r <= 1.2) ? "PASS" : "FAIL" }'
}
pulse_median=$(median "${pulse_ratios[@]}")
file_median=$(median "${file_ratios[@]}")
echo "$(verdict "$file_median"): median ratio against the file driver (same period) $file_median (at most 1.2)"
echo "$(verdict "$pulse_median"): median ratio against the pulseaudio driver $pulse_median (at most 1.2)"

echo "at rest (budget 0.5 % of one core):"
idle=$(cpu_percent "$player" idle "$seconds")
stopped=$(cpu_percent "$player" stopped "$song" "$seconds")
echo "  at the server: no song $idle %, song stopped $stopped %"
idle=$(PULSE_SERVER=unix:$work/nobody cpu_percent "$player" idle "$seconds")
echo "  no server: no song $idle % (a song cannot open)"
