#!/bin/bash
# CPU of the song device: the program's player against FluidSynth's own
# command-line player on the same song and SoundFont, both rendering in real
# time through SDL's disk driver; then the cost of the audio side at rest.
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
trap 'rm -rf "$work"' EXIT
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

# Starts the command, measures it over the window past the warm-up, and
# prints its CPU as a percentage of one core.
cpu_percent() {
    "$@" > /dev/null 2>&1 &
    local pid=$!
    sleep "$warmup"
    local seconds
    seconds=$(cpu_seconds_over_window "$pid")
    kill "$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true
    awk -v s="$seconds" -v w="$window" 'BEGIN { printf "%.2f", 100 * s / w }'
}

seconds=$((warmup + window + 2))
echo "song: 30 s, 4 channels; SoundFont: $soundfont; window: ${window} s"
echo "run  device %  fluidsynth %  ratio"
ratios=()
for run in $(seq "$runs"); do
    ours=$(SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null cpu_percent "$player" play "$song" "$seconds")
    theirs=$(SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null cpu_percent \
        fluidsynth -q -n -i -a sdl2 -r 44100 -g 1.0 -o audio.period-size=512 "$soundfont" "$song")
    ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.2f", a / b }')
    ratios+=("$ratio")
    echo "$run    $ours       $theirs         $ratio"
done
median=$(printf '%s\n' "${ratios[@]}" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
verdict=$(awk -v r="$median" 'BEGIN { print (r <= 1.2) ? "PASS" : "FAIL" }')
echo "$verdict: median ratio $median (at most 1.2)"

echo "at rest (budget 0.5 % of one core):"
for driver in dummy disk; do
    idle=$(SDL_AUDIODRIVER=$driver SDL_DISKAUDIOFILE=/dev/null cpu_percent "$player" idle "$seconds")
    stopped=$(SDL_AUDIODRIVER=$driver SDL_DISKAUDIOFILE=/dev/null cpu_percent "$player" stopped "$song" "$seconds")
    echo "  $driver driver: no song $idle %, song stopped $stopped %"
done
