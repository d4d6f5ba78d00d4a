#!/bin/sh
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, leak detection on) and runs each one for a
# bounded time over seeds made from the built media and by hand.
#
#   fuzz/run-fuzzers.sh [seconds-per-target] [target...]
#
# Targets: picture_loader saved_stage remembered_song song_command
# effect_sound (all by default). The build goes to build-fuzz (or $ZUMONAPPA_FUZZ_BUILD); corpora,
# logs and any crashing input to its fuzz-work folder. Prints each target's
# executions per second. Exits non-zero when a target finds a crash, a
# sanitizer report, a leak or an input that hangs (one running longer than
# the per-input timeout), naming the input it saved.
set -eu

seconds=${1:-60}
# An input still running after this long hangs.
input_timeout=10
[ $# -gt 0 ] && shift
targets=${*:-picture_loader saved_stage remembered_song song_command effect_sound}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZUMONAPPA_FUZZ_BUILD:-$root/build-fuzz}
work=$build/fuzz-work

if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DZUMONAPPA_FUZZ=ON \
    -DZUMONAPPA_TESTS=OFF -DZUMONAPPA_BENCHMARKS=OFF
fi
nice cmake --build "$build" --target fuzzers -j2

# Writes one seed from printf-style escapes.
seed() { mkdir -p "$(dirname "$1")"; printf "$2" > "$1"; }

seed_picture_loader() {
  out=$1
  cp "$build"/data/*.bmp "$build"/media/layout/*.bmp "$out"/
  for picture in "$build"/data/GC.bmp "$build"/media/layout/P1.bmp; do
    name=$(basename "$picture" .bmp)
    head -c 54 "$picture" > "$out/$name-header-only.bmp"
    head -c 2000 "$picture" > "$out/$name-truncated.bmp"
    # Small pictures of every depth and variant the reader may meet.
    if command -v convert > /dev/null; then
      convert "$picture" -resize 12x9! "BMP3:$out/$name-small24.bmp"
      convert "$picture" -resize 12x9! -type Palette -colors 200 "BMP3:$out/$name-small8.bmp"
      convert "$picture" -resize 12x9! -type Palette -colors 16 "BMP3:$out/$name-small4.bmp"
      convert "$picture" -resize 12x9! -monochrome "BMP3:$out/$name-small1.bmp"
      convert "$picture" -resize 12x9! -type Palette -colors 200 -compress RLE "BMP3:$out/$name-rle8.bmp"
      convert "$picture" -resize 12x9! -alpha on "BMP:$out/$name-small32.bmp"
      convert "$picture" -resize 12x9! "BMP2:$out/$name-os2.bmp"
    fi
  done
  : > "$out/empty.bmp"
  seed "$out/signature-only.bmp" 'BM'
  cp "$build"/data/bell03.wav "$out/another-format.bmp"
}

seed_saved_stage() {
  out=$1
  : > "$out/empty"
  seed "$out/one-byte" '\005'
  seed "$out/three-bytes" '\003\000\000'
  for stage in 0 1 2 3 4 5 6 7 8 9; do seed "$out/stage-$stage" "\\00$stage\\000\\000\\000"; done
  seed "$out/ten" '\012\000\000\000'
  seed "$out/negative" '\377\377\377\377'
  seed "$out/largest" '\377\377\377\177'
  seed "$out/longer" '\003\000\000\000trailing bytes'
}

seed_remembered_song() {
  out=$1
  : > "$out/empty"
  seed "$out/path" '/home/player/My Music/song.mid\r\n'
  seed "$out/no-line-end" '/home/player/song.mid'
  seed "$out/starts-with-break" '\r\n/home/player/song.mid\r\n'
  seed "$out/several-lines" '/a/first.mid\r\n/b/second.mid\r\n'
  seed "$out/nul-first" '\000/home/player/song.mid\r\n'
  seed "$out/japanese" '/home/player/\343\202\272\343\203\242.mid\r\n'
  seed "$out/not-utf8" '/home/player/\203X\203\202.mid\r\n'
  cp "$build"/data/clear.bmp "$out/another-format"
}

seed_effect_sound() {
  out=$1
  cp "$build"/data/*.wav "$out"/
  head -c 44 "$build"/data/bell03.wav > "$out/header-only.wav"
  head -c 2000 "$build"/data/bell03.wav > "$out/truncated.wav"
  : > "$out/empty.wav"
  # 1 Hz, mono, 8-bit, 8 samples: 8 s that would convert to 1.4 MB.
  seed "$out/one-hertz.wav" 'RIFF\054\000\000\000WAVEfmt \020\000\000\000\001\000\001\000\001\000\000\000\001\000\000\000\001\000\010\000data\010\000\000\000\200\300\200\100\200\300\200\100'
  cp "$build"/data/clear.bmp "$out/another-format.wav"
}

# The first byte is the reply length; then one command a line.
seed_song_command() {
  out=$1
  seed "$out/whole-song" '\020open "a.mid" alias FILE\nplay FILE\nstatus FILE mode\nseek FILE to 0\nplay File\n!Stop FILE\nclose FILE'
  seed "$out/reply-too-short" '\007open "a.mid" alias FILE\nstatus FILE mode'
  seed "$out/no-reply-buffer" '\000open "a.mid" alias FILE\nstatus FILE mode'
  seed "$out/not-open" '\020status FILE mode\n!stop FILE\nplay FILE'
  seed "$out/tricky-path" '\020open "x" alias y.mid" alias FILE\nOPEN "a.mid"  ALIAS  file\nstatus file MODE'
  seed "$out/twice-open" '\100open "a.mid" alias FILE\nopen "a.mid" alias FILE\nclose FILE\nclose FILE'
  seed "$out/missing-song" '\020open "nothing here.mid" alias FILE\nopen "a.wav" alias FILE'
  seed "$out/empty-lines" '\001\n\n \n\t'
}

# The readers' targets write every input to a file: on a disk file system
# each rewrite is flushed at its close, which costs more than the read.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  TMPDIR=$(mktemp -d /dev/shm/zumonappa-fuzz.XXXXXX)
  export TMPDIR
  trap 'rm -rf "$TMPDIR"' EXIT
fi

failed=0
summary=""
for target in $targets; do
  dir=$work/$target
  rm -rf "$dir/seeds"
  mkdir -p "$dir/seeds" "$dir/corpus"
  "seed_$target" "$dir/seeds"
  rm -f "$dir"/crash-* "$dir"/leak-* "$dir"/timeout-* "$dir"/oom-* "$dir"/slow-unit-*
  options="-max_total_time=$seconds -detect_leaks=1 -rss_limit_mb=2048 -timeout=$input_timeout -print_final_stats=1"
  options="$options -artifact_prefix=$dir/"
  case $target in
    picture_loader) options="$options -max_len=600000" ;;
    song_command) options="$options -dict=$root/fuzz/song_command.dict" ;;
  esac
  echo "== $target: $seconds s"
  status=0
  # A hang outside any one input (at start or at exit) is cut off too.
  # shellcheck disable=SC2086
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    timeout -s KILL $((seconds + 120)) \
    nice "$build/fuzz/fuzz_$target" $options "$dir/corpus" "$dir/seeds" > "$dir/log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -n 1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$dir/log" | tail -n 1)
  found=$(ls "$dir"/crash-* "$dir"/leak-* "$dir"/timeout-* "$dir"/oom-* 2> /dev/null | head -n 1 || true)
  if grep -q "ALARM: working on the last Unit" "$dir/log"; then
    problem="an input hung (over $input_timeout s)"
  elif [ "$status" -eq 137 ]; then
    problem="the run hung and was killed"
  else
    problem="FAILED"
  fi
  if [ "$status" -ne 0 ]; then
    failed=1
    tail -n 40 "$dir/log"
    summary="$summary$target: $problem after ${runs:-?} executions, ${found:-no input saved} (see $dir/log)\n"
  else
    summary="$summary$target: ${runs:-?} executions in $seconds s, ${rate:-?} per second, no crash, no hang, no report, no leak\n"
  fi
done
printf "%b" "$summary"
exit $failed
