#!/bin/sh
# The tools and the app under bad input and a hostile environment: every bad
# value is a usage error naming what is wanted, a temporary folder that cannot
# be made is an error (never somebody else's store), and SIGTERM / SIGINT / SIGHUP stop
# a run at a frame with its store intact and its temporary folder gone.
#   hostile_input.sh ZARNOK ZARNOK_SIM ZARNOK_SHOT
set -u
app=$1
sim=$2
shot=$3
work=$(mktemp -d) || exit 1
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail=0
# No session bus here: without an address SDL's D-Bus would fork a bus
# launcher at start, which under the sanitizers can hang in the child.
DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-unix:path=/nonexistent}
export DBUS_SESSION_BUS_ADDRESS
s=$work/scripts
mkdir -p "$s" "$work/folder"
line() { printf '%s\n' "$2" >"$s/$1.txt"; }
line frames18 'frames 1e18'
line friendstwice "friends Blue,Blue 1 easy"
line friendsalone "friends Blue 0 easy"
line framesnan 'frames nan'
line framesinf 'frames inf'
line waitnan 'wait nan'
line winner18 'until winner 1e18'
line frames5 'frames 5'
head -c 2000000 /dev/zero | tr '\0' '\n' >"$s/huge.txt"

# expect RC FRAGMENT COMMAND...: the exit code and a fragment of standard error.
expect() {
  want_rc=$1 fragment=$2
  shift 2
  timeout 60 "$@" >"$work/out" 2>"$work/err" </dev/null
  rc=$?
  if [ "$rc" -eq "$want_rc" ] && grep -qF -- "$fragment" "$work/err"; then
    echo "ok: $*"
  else
    echo "FAILED: $* (rc $rc, wanted $want_rc and \"$fragment\")"
    sed 's/^/    /' "$work/err" | head -5
    fail=1
  fi
}

# Hangs, memory, silent passes and loose parsing: each a usage error (2).
expect 2 'from 0.25 to 10, not "nan"' "$sim" --dice 5 --time-scale nan
expect 2 'from 0.25 to 10, not "1e-6"' "$sim" --dice 5 --time-scale 1e-6
expect 2 'from 0 to 1000000, not "1e18"' "$sim" --script "$s/frames18.txt"
expect 2 'from 0 to 1000000, not "nan"' "$sim" --script "$s/framesnan.txt"
expect 2 'from 0 to 1000000, not "inf"' "$sim" --script "$s/framesinf.txt"
expect 2 'wait needs a number from 0 to 86400, not "nan"' "$sim" --script "$s/waitnan.txt"
expect 2 'a line longer than 1000 characters' "$sim" --script /dev/zero
expect 2 'is longer than 1048576 bytes' "$sim" --script "$s/huge.txt"
expect 2 'is a folder, not a file' "$sim" --script "$work/folder"
expect 2 'cannot read' "$sim" --script "$work/missing.txt"
expect 2 '--max-game-seconds needs a number from 1 to 1000000, not "nan"' "$sim" --max-game-seconds nan
expect 2 '--seed needs a whole number from 0 to 4294967295, not "4294967296"' "$sim" --seed 4294967296
expect 2 '--games needs a whole number from 1 to 10000000, not "5abc"' "$sim" --games 5abc
expect 2 '--friends takes colours once each' "$sim" --friends Blue,Blue
expect 2 '--friends takes colours once each' "$sim" --friends Blue,Purple
expect 2 'from 0 to 2, not "3"' "$sim" --friends Blue,Red --opponents 3
expect 2 'with one person needs --opponents 1 to 3' "$sim" --friends Blue --opponents 0
expect 2 'leave out --opponents' "$sim" --friends mix --opponents 1
expect 2 'until needs a number from 0.01 to 86400, not "1e18"' "$shot" --size 64x36 --script "$s/winner18.txt" --out "$work/x.png"
expect 2 'frames needs a whole number from 0 to 1000000, not "nan"' "$shot" --size 64x36 --script "$s/framesnan.txt" --out "$work/x.png"
expect 2 'a line longer than 1000 characters' "$shot" --size 64x36 --script /dev/zero --out "$work/x.png"
expect 2 'friends: the people are colours once each' "$shot" --size 64x36 --script "$s/friendstwice.txt" --out "$work/x.png"
expect 2 'friends: a game wants two to four colours' "$shot" --size 64x36 --script "$s/friendsalone.txt" --out "$work/x.png"
expect 2 'is a folder, not a file' "$shot" --size 64x36 --script "$work/folder" --out "$work/x.png"
expect 2 '--seed needs a whole number from 0 to 4294967295, not "-1"' "$shot" --size 64x36 --seed -1 --out "$work/x.png"
expect 2 '--set s_volume needs a number from 0 to 1, not "0,25"' "$shot" --size 64x36 --set s_volume=0,25 --out "$work/x.png"
expect 2 '--set s_volume needs a number from 0 to 1, not "inf"' "$shot" --size 64x36 --set s_volume=inf --out "$work/x.png"
expect 2 '--set s_volume needs a number from 0 to 1, not "1e300"' "$shot" --size 64x36 --set s_volume=1e300 --out "$work/x.png"
expect 2 '--set s_speed needs a whole number from 0 to 2, not "3"' "$shot" --size 64x36 --set s_speed=3 --out "$work/x.png"
expect 2 'is too large for the store' "$shot" --size 64x36 --set AI_1=1e300 --out "$work/x.png"
expect 2 'is too large for the store' "$shot" --size 64x36 --set AI_1=4294967296 --out "$work/x.png"
expect 2 '--size wants WIDTHxHEIGHT' "$shot" --size 1280x720x3 --out "$work/x.png"
expect 2 '--frame-time needs a number from 0.001 to 1, not "1e-300"' "$shot" --size 64x36 --frame-time 1e-300 --out "$work/x.png"
expect 2 '--frame-time needs a number from 0.001 to 1, not "nan"' "$sim" --frame-time nan
expect 2 '--frames needs a whole number from 1 to 100000000, not "5abc"' "$app" --frames 5abc
expect 2 '--msaa needs a whole number from 1 to 16, not "1e3"' "$app" --msaa 1e3
expect 2 '--size wants WIDTHxHEIGHT' "$app" --size 1280x720x3
# An empty --data-dir would mean the player's own store.
expect 2 '--data-dir needs a folder' "$app" --data-dir ""
expect 2 '--data-dir needs a folder' "$sim" --data-dir "" --script "$s/frames5.txt"
expect 2 '--data-dir needs a folder' "$shot" --size 64x36 --data-dir "" --out "$work/x.png"

# A picture that does not reach the disk whole is a failure with its reason.
line shotfull 'shot /dev/full'
expect 1 'cannot write /dev/full: No space left on device' "$shot" --size 64x36 --script "$s/frames5.txt" --out /dev/full
expect 1 'line 1: cannot write /dev/full: No space left on device' "$shot" --size 64x36 --script "$s/shotfull.txt" --out "$work/x.png"

# A display that is named but not there is named as such.
expect 1 'the display DISPLAY=:987 cannot be reached' env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=:987 \
  ALSOFT_DRIVERS=null "$app" --frames 1 --data-dir "$work/display"
expect 1 'DISPLAY / WAYLAND_DISPLAY are not set' env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY -u DISPLAY \
  ALSOFT_DRIVERS=null "$app" --frames 1 --data-dir "$work/display"

# No temporary folder: a clear error, never a fall back to another store.
for tmp in /nonexistent /proc /etc/hostname; do
  TMPDIR=$tmp expect 1 'no store for the script' "$sim" --script "$s/frames5.txt"
  TMPDIR=$tmp expect 1 'no store for the game' "$sim" --games 1
  TMPDIR=$tmp expect 1 'no store for the run' "$shot" --size 64x36 --script "$s/frames5.txt" --out "$work/x.png"
done

# A signal stops a run at a frame. $1: the signal; the rest: the command, run
# with TMPDIR=$work/tmp; waits for its store to appear before the signal.
signalled() {
  sig=$1
  shift
  rm -rf "$work/tmp" && mkdir "$work/tmp"
  TMPDIR=$work/tmp "$@" >/dev/null 2>"$work/err" </dev/null &
  pid=$!
  for _ in $(seq 200); do
    [ -n "$(find "$work/tmp" "$work/kept" -name prefs.sqlite3 2>/dev/null)" ] && break
    sleep 0.05
  done
  sleep 0.5
  kill "-$sig" "$pid"
  wait "$pid"
  rc=$?
}

printf 'wait 80000\n' >"$s/long.txt"
for sig in TERM INT HUP; do
  signalled $sig "$sim" --games 1 --max-game-seconds 100000
  left=$(ls "$work/tmp" | wc -l)
  if [ "$left" -eq 0 ] && [ "$rc" -gt 128 ]; then echo "ok: zarnok-sim stops on SIG$sig (rc $rc), its store folder gone"
  else echo "FAILED: zarnok-sim on SIG$sig: rc $rc, $left left in the temporary folder"; fail=1; fi

  signalled $sig "$shot" --size 64x36 --script "$s/long.txt" --out "$work/x.png"
  left=$(ls "$work/tmp" | wc -l)
  if [ "$left" -eq 0 ] && [ "$rc" -eq 0 ]; then echo "ok: zarnok-shot stops on SIG$sig (rc 0), its store folder gone"
  else echo "FAILED: zarnok-shot on SIG$sig: rc $rc, $left left in the temporary folder"; cat "$work/err"; fail=1; fi

  rm -rf "$work/kept"
  signalled $sig "$shot" --size 64x36 --data-dir "$work/kept" --set tutorialStart=0 --script "$s/long.txt" --out "$work/x.png"
  check=$(sqlite3 "$work/kept/prefs.sqlite3" "PRAGMA integrity_check; SELECT value FROM prefs WHERE key = 'tutorialStart'" 2>&1 | tr '\n' ' ')
  if [ "$rc" -eq 0 ] && [ "$check" = "ok 0 " ]; then echo "ok: zarnok-shot on SIG$sig keeps its store intact"
  else echo "FAILED: zarnok-shot on SIG$sig with a kept store: rc $rc, store: $check"; fail=1; fi

  rm -rf "$work/kept"
  signalled $sig env ALSOFT_DRIVERS=null "$app" --size 64x36 --data-dir "$work/kept"
  check=$(sqlite3 "$work/kept/prefs.sqlite3" "PRAGMA integrity_check; SELECT value FROM prefs WHERE key = 'mutedMusic'" 2>&1 | tr '\n' ' ')
  if [ "$rc" -eq 0 ] && [ "$check" = "ok 0 " ]; then echo "ok: zarnok on SIG$sig ends at a frame (rc 0), its store intact"
  else echo "FAILED: zarnok on SIG$sig: rc $rc, store: $check"; cat "$work/err"; fail=1; fi
done
exit $fail
