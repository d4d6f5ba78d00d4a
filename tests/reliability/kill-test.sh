#!/bin/bash
# Saves the stage and the remembered song in a child process, through the
# game's own writers, and kills it with SIGKILL at random moments; after every
# kill both records must still be whole (never empty, truncated or missing).
# Every other child runs as on a file system without unnamed files (vfat
# through FUSE, say), where drafts have a name for the whole write. A kill may
# leave a draft behind; after the last kill one more save must clear every
# one of them.
#
#   tests/reliability/kill-test.sh [kills]        (1000 by default)
#
# Uses the build in build-rel (or $ZUMONAPPA_BUILD), building the child if
# needed. The records go to a folder under $TMPDIR (/tmp by default), so
# TMPDIR=/dev/shm tries tmpfs.
set -eu

kills=${1:-1000}
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${ZUMONAPPA_BUILD:-$root/build-rel}
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build"
nice cmake --build "$build" --target record_writer zumonappa_limited_file_system -j2 > /dev/null
writer=$build/tests/reliability/record_writer
limited_file_system=$build/tests/platform/limited_file_system.so

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
data=$folder/data
mkdir "$data"
# Both records exist before the first kill.
{ timeout -s KILL 1 "$writer" save "$data"; } 2> /dev/null || true
"$writer" check "$data" || { echo "could not write the first records"; exit 1; }

broken=0
changed=0
drafts_left=(0 0)   # by a kill, each counted once: with unnamed files, without
most_drafts=0   # in the folder at one time
declare -A seen=()
shopt -s nullglob
previous=$(cat "$data/record.dat" "$data/record.txt" | md5sum)
for ((round = 1; round <= kills; round++)); do
  if ((round % 2)); then
    "$writer" save "$data" &
  else
    LD_PRELOAD=$limited_file_system ZUMONAPPA_NO_UNNAMED_FILES=1 "$writer" save "$data" &
  fi
  child=$!
  # Anywhere from start-up to well inside the saving loop.
  sleep "0.$(printf '%03d' $((RANDOM % 60)))"
  kill -KILL "$child"
  wait "$child" 2> /dev/null || true
  if ! "$writer" check "$data"; then
    broken=$((broken + 1))
    echo "round $round: a record is not whole:"
    ls -la "$data"
    od -c "$data/record.dat" "$data/record.txt" 2> /dev/null | head -n 8
  fi
  present=0
  for draft in "$data"/.record.*.draft-*; do
    present=$((present + 1))
    [ -n "${seen[$draft]:-}" ] && continue
    seen[$draft]=1
    drafts_left[round % 2 == 0]=$((drafts_left[round % 2 == 0] + 1))
  done
  ((present > most_drafts)) && most_drafts=$present
  current=$(cat "$data/record.dat" "$data/record.txt" 2> /dev/null | md5sum)
  [ "$current" != "$previous" ] && changed=$((changed + 1))
  previous=$current
done
"$writer" once "$data" || broken=$((broken + 1))
leftovers=$(find "$data" -mindepth 1 ! -name record.dat ! -name record.txt | wc -l)
echo "kills: $kills, records changed between kills: $changed, broken records: $broken," \
     "drafts left by a kill: ${drafts_left[0]} with unnamed files, ${drafts_left[1]} without" \
     "(at most $most_drafts at a time), files left after one more save: $leftovers"
[ "$leftovers" -eq 0 ] || ls -la "$data"
[ "$broken" -eq 0 ] && [ "$leftovers" -eq 0 ]
