#!/bin/bash
# Saves the stage and the remembered song in a child process, through the
# game's own writers, and kills it with SIGKILL at random moments; after every
# kill both records must still be whole (never empty, truncated or missing).
#
#   tests/reliability/kill-test.sh [kills]        (1000 by default)
#
# Uses the build in build-rel (or $ZUMONAPPA_BUILD), building the child if needed.
set -eu

kills=${1:-1000}
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${ZUMONAPPA_BUILD:-$root/build-rel}
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build"
nice cmake --build "$build" --target record_writer -j2 > /dev/null
writer=$build/tests/reliability/record_writer

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
data=$folder/data
mkdir "$data"
# Both records exist before the first kill.
{ timeout -s KILL 1 "$writer" save "$data"; } 2> /dev/null || true
"$writer" check "$data" || { echo "could not write the first records"; exit 1; }

broken=0
changed=0
previous=$(cat "$data/record.dat" "$data/record.txt" | md5sum)
for ((round = 1; round <= kills; round++)); do
  "$writer" save "$data" &
  child=$!
  # Anywhere from start-up to well inside the saving loop.
  sleep "0.$(printf '%03d' $((RANDOM % 60)))"
  kill -KILL "$child"
  wait "$child" 2> /dev/null || true
  if ! "$writer" check "$data"; then
    broken=$((broken + 1))
    echo "round $round: a record is not whole:"
    ls -l "$data"
    od -c "$data/record.dat" "$data/record.txt" 2> /dev/null | head -n 8
  fi
  current=$(cat "$data/record.dat" "$data/record.txt" 2> /dev/null | md5sum)
  [ "$current" != "$previous" ] && changed=$((changed + 1))
  previous=$current
done
leftovers=$(find "$data" -mindepth 1 ! -name record.dat ! -name record.txt | wc -l)
echo "kills: $kills, records changed between kills: $changed, broken records: $broken," \
     "unfinished temporary files left: $leftovers"
[ "$broken" -eq 0 ]
