#!/bin/sh
# The desktop game on a sound card: OpenAL Soft's wave driver writes the mix
# the player would hear to a file. The menu's music must be in it, and play
# on past its loop's end without a break or a click; a stored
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

# The menu's music streams: over a run longer than its loop, it is heard
# without a break (no stream running dry), and a loop later every sample is
# heard again as it was (the loop joins its start seamlessly: both of the
# menu's tracks last as long).
loop=$(awk '$1 == "music2" {print $2 / $3}' "$(dirname "$zarnok")/../assets/sounds/lengths.txt" 2>/dev/null)
loop=${loop:-24}
wave_config "$work/l.conf" "$work/l.wav"
ALSOFT_CONF="$work/l.conf" xvfb-run -a "$zarnok" --size 320x180 --frames "$(awk "BEGIN {print int(($loop + 3) * 60)}")" \
  --data-dir "$work/l" >"$work/log" 2>&1; rc=$?
check "a run past the music's loop plays and ends well (rc $rc)" '[ $rc -eq 0 ]'
end=$(soxi -D "$work/l.wav" 2>/dev/null || echo 0)
rate=$(soxi -r "$work/l.wav" 2>/dev/null || echo 44100)
# From half a second after the first sample heard to a tenth of a second
# before the end: the quietest 50 ms, the seconds compared a loop apart and
# their largest difference (left channel).
set -- $(sox "$work/l.wav" -t dat - remix 1 2>/dev/null | awk -v period="$(awk "BEGIN {print int($loop * $rate + 0.5)}")" \
  -v rate="$rate" -v end="$end" '
  NR <= 2 || $1 > end - 0.1 { next }
  { i++ }
  from == "" { if ($2 > 0.01 || $2 < -0.01) { from = i + rate / 2; quiet = 1 }; next }
  i < from { next }
  {
    s += $2 * $2; if (++n == rate / 20) { r = sqrt(s / n); if (r < quiet) quiet = r; s = 0; n = 0 }
    if (i < from + 2 * rate) first[i] = $2
    if ((i - period) in first) { d = $2 - first[i - period]; if (d < 0) d = -d; if (d > most) most = d; compared++ }
  }
  END { printf "%.4f %.2f %.5f\n", quiet, compared / rate, most }')
check "the music is heard without a break (quietest 50 ms at ${1:-0})" "awk 'BEGIN {exit !(${1:-0} > 0.005)}'"
check "the music a loop later is heard as before (${2:-0} s compared, largest difference ${3:-?})" \
  "awk 'BEGIN {exit !(${2:-0} >= 1 && ${3:-1} < 0.001)}'"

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
