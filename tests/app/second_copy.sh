#!/bin/sh
# A second copy of the game or of a tool on a store that another copy holds:
# the app tells the player the game is already open and exits 3, the tools
# stop with a clear error; the first copy's store opens again after it.
#   second_copy.sh ZARNOK-SIM ZARNOK-SHOT ZARNOK
set -u
sim=$1 shot=$2 app=$3
dir=$(mktemp -d) || exit 1
first=""
trap '[ -n "$first" ] && kill "$first" 2>/dev/null; rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

printf 'wait 80000\n' > "$dir/long.txt"
printf 'quit\n' > "$dir/quit.txt"
"$sim" --script "$dir/long.txt" --data-dir "$dir/store" >/dev/null 2>&1 &
first=$!
# Until the first copy holds the store's lock, the lock can be taken here.
n=0
while [ ! -e "$dir/store/prefs.sqlite3.lock" ] || flock -n "$dir/store/prefs.sqlite3.lock" true; do
  n=$((n + 1)); [ $n -gt 500 ] && fail "the first copy never took the store"
  sleep 0.02
done

out=$("$sim" --script "$dir/quit.txt" --data-dir "$dir/store" 2>&1); rc=$?
[ $rc -ne 0 ] || fail "zarnok-sim exited 0 on a store in use"
echo "$out" | grep -q "zarnok-sim: the store in $dir/store is in use by another copy of the game" ||
  fail "zarnok-sim said: $out"

out=$(SDL_VIDEODRIVER=offscreen "$shot" --size 64x64 --data-dir "$dir/store" --out "$dir/x.png" 2>&1); rc=$?
[ $rc -ne 0 ] || fail "zarnok-shot exited 0 on a store in use"
echo "$out" | grep -q "zarnok-shot: the game is already open" || fail "zarnok-shot said: $out"
[ ! -e "$dir/x.png" ] || fail "zarnok-shot played on a store in use"

out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$app" --data-dir "$dir/store" 2>&1); rc=$?
[ $rc -eq 3 ] || fail "zarnok exited $rc, not 3, on a store in use: $out"
echo "$out" | grep -q "zarnok: Zarnok is already open" || fail "zarnok said: $out"

kill "$first"; wait "$first" 2>/dev/null; first=""
out=$("$sim" --script "$dir/quit.txt" --data-dir "$dir/store" 2>&1) || fail "the store does not open after the first copy: $out"
echo "second copies refused"
