#!/bin/sh
# The desktop game on a sound card: OpenAL Soft's wave driver writes the mix
# the player would hear to a file. The menu's music must be in it; a stored
# volume of 0 must leave it silent; with no usable driver the game plays on
# silently, says so once, and ends well.
#   app_sound.sh ZARNOK ZARNOK_SHOT
set -u
zarnok=$1
shot=$2
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
fail=0
: >"$work/empty.txt"

# No session bus under Xvfb: without an address SDL's D-Bus would fork a bus
# launcher at start, which under the sanitizers can hang in the child.
DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-unix:path=/nonexistent}
export DBUS_SESSION_BUS_ADDRESS

# Runs the app for a few frames on the store $1 with the OpenAL config $2; the log goes to $work/log.
play() {
  ALSOFT_CONF=$2 xvfb-run -a "$zarnok" --size 320x180 --frames 60 --data-dir "$1" >"$work/log" 2>&1
}

# The loudest sample of a WAV file, from sox.
peak() { sox "$1" -n stats 2>&1 | awk '/^Max level/ {print $3}'; }

wave_config() {
  printf '[general]\ndrivers=wave\n[wave]\nfile=%s\n' "$2" >"$1"
}

check() {  # name, condition (a shell test)
  if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1"; cat "$work/log"; fail=1; fi
}

# The default store: the menu's music plays.
wave_config "$work/a.conf" "$work/a.wav"
play "$work/a" "$work/a.conf"; rc=$?
check "a first start plays and ends well (rc $rc)" '[ $rc -eq 0 ]'
check "a first start is heard (peak $(peak "$work/a.wav"))" \
  '[ -s "$work/a.wav" ] && awk "BEGIN {exit !($(peak "$work/a.wav") > 0.05)}"'
check "a sound device is no news in the log" '! grep -q "No sound device" "$work/log"'

# A player who turned the volume down to 0 hears nothing.
"$shot" --size 64x36 --data-dir "$work/b" --set s_volume=0.0 --set s_speed=0 --script "$work/empty.txt" --out "$work/b.png" \
  >/dev/null 2>&1 || { echo "FAILED: could not store a volume of 0"; fail=1; }
wave_config "$work/b.conf" "$work/b.wav"
play "$work/b" "$work/b.conf"; rc=$?
check "a stored volume of 0 plays and ends well (rc $rc)" '[ $rc -eq 0 ]'
check "a stored volume of 0 is silent (peak $(peak "$work/b.wav"), store: $(sqlite3 "$work/b/prefs.sqlite3" \
  "SELECT group_concat(key || '=' || value, ' ') FROM prefs" 2>&1))" \
  '[ -s "$work/b.wav" ] && awk "BEGIN {exit !($(peak "$work/b.wav") == 0)}"'

# A player who muted the music hears no music in the menu (nothing else sounds there unpressed).
"$shot" --size 64x36 --data-dir "$work/m" --set mutedMusic=1 --script "$work/empty.txt" --out "$work/m.png" \
  >/dev/null 2>&1 || { echo "FAILED: could not store muted music"; fail=1; }
wave_config "$work/m.conf" "$work/m.wav"
play "$work/m" "$work/m.conf"; rc=$?
check "muted music plays and ends well (rc $rc)" '[ $rc -eq 0 ]'
check "muted music is silent in the menu (peak $(peak "$work/m.wav"))" \
  '[ -s "$work/m.wav" ] && awk "BEGIN {exit !($(peak "$work/m.wav") == 0)}"'

# No driver that works: one log line, the game plays on and ends well.
printf '[general]\ndrivers=no-such-driver\n' >"$work/c.conf"
play "$work/c" "$work/c.conf"; rc=$?
check "no sound device plays and ends well (rc $rc)" '[ $rc -eq 0 ]'
check "no sound device is said once" '[ "$(grep -c "No sound device: playing silently" "$work/log")" -eq 1 ]'
check "no sound device still shows frames" 'grep -q "First frame on screen" "$work/log"'
exit $fail
